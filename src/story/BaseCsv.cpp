/*
 * Registers the general table loader and adds number reading, where an empty cell or a row outside
 * the table gives 0.
 */
#include "story/BaseCsv.h"

#include "platform/ClassState.h"
#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(BaseCsv);
KELBO_CLASS_RESET(BaseCsv, BaseCsv::ResetTable);

int BaseCsv::getCsvIntData(int row, int col) {
  std::string cell = getCsvData(row, col);
  return cell.empty() ? 0 : ParseCsvInt(cell);
}

}  // namespace kelbo
