// The text-table reader: rows, cells and the numbers the game reads from them.
#include <cstdint>
#include <exception>
#include <string>

#include "story/BaseCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const kelbo::CsvRow& row : kelbo::SplitCsvText(text)) {
    for (const std::string& cell : row) {
      kelbo::CsvCellIs(cell, 7);
      try {
        kelbo::ParseCsvInt(cell);
      } catch (const std::exception&) {
      }
    }
    try {
      kelbo::CsvCell(row, 7, "fuzz");
    } catch (const std::exception&) {
    }
  }
  return 0;
}
