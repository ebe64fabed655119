#include "story/HelpCsv.h"

#include "platform/Registry.h"

namespace kelbo {

int HelpCsv::itemLength = 0;

CsvTable& HelpCsv::table() {
  static CsvTable t;
  return t;
}

std::vector<CsvRow>& HelpCsv::csvDatas() { return table().rows; }

void HelpCsv::Awake() {
  table().Load(csvName, itemLength);
  csvFile = table().text;
}

std::string HelpCsv::getCsvData(int row, int col) {
  const auto& rows = table().rows;
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return "";
  return CsvCell(rows[static_cast<size_t>(row)], col, "help");
}

void HelpCsv::ResetForTests() {
  table().Reset();
  itemLength = 0;
}

KELBO_BEHAVIOUR(HelpCsv);

}  // namespace kelbo
