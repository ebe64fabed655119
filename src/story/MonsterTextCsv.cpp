#include "story/MonsterTextCsv.h"

#include "platform/Registry.h"

namespace kelbo {

int MonsterTextCsv::itemLength = 0;

CsvTable& MonsterTextCsv::table() {
  static CsvTable t;
  return t;
}

std::vector<CsvRow>& MonsterTextCsv::csvDatas() { return table().rows; }

void MonsterTextCsv::Awake() {
  table().Load(csvName, itemLength);
  csvFile = table().text;
}

std::string MonsterTextCsv::getCsvTextData(int id) {
  for (const CsvRow& row : table().rows)
    if (CsvCellIs(row[idIndex], id)) return CsvCell(row, textIndex, "monsterText");
  return "";
}

void MonsterTextCsv::ResetForTests() {
  table().Reset();
  itemLength = 0;
}

KELBO_BEHAVIOUR(MonsterTextCsv);

}  // namespace kelbo
