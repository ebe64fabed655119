#pragma once
// Help entries "Csv/help": a header row, then one row per entry with the help
// key of its screen, a title and a text, in the order the overlay lists them.
// The screen that opens the help overlay carries this behaviour on one of its
// objects: its creation reads the table.
#include <string>

#include "story/CsvTableLoader.h"

namespace kelbo {

class HelpCsv : public CsvTableLoader<HelpCsv> {
 public:
  static constexpr const char* kCsvName = "help";
  static constexpr const char* kLoaderName = "help";
  static inline const int sceneIndex = 1;
  static inline const int imgIndex = 2;
  static inline const int titleIndex = 3;
  static inline const int textIndex = 4;

  static inline int& itemLength = rowCount;

  // The cell; "" when row is not below the row count.
  static std::string getCsvData(int row, int col) { return CellOfRow(row, col); }
  static int getLength() { return itemLength; }
};

}  // namespace kelbo
