/*
 * Registers the description table and finds a character's text by scanning rows in order.
 */
#include "story/MonsterTextCsv.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(MonsterTextCsv);

std::string MonsterTextCsv::getCsvTextData(int id) {
  for (const CsvRow& row : rows())
    if (CsvCellIs(row[idIndex], id)) return Cell(row, textIndex);
  return "";
}

}  // namespace kelbo
