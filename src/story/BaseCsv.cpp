/*
 * Reads a cell of the shared table as an integer, empty as 0.
 */
#include "story/BaseCsv.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(BaseCsv);

int BaseCsv::getCsvIntData(int row, int col) {
  std::string cell = getCsvData(row, col);
  return cell.empty() ? 0 : ParseCsvInt(cell);
}

}  // namespace kelbo
