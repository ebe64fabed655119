#pragma once
// The generic text-table loader: its table name is a layout value. The CSV
// helpers every table uses are declared with it.
#include <string>

#include "story/CsvTableLoader.h"

namespace kelbo {

class BaseCsv : public CsvTableLoader<BaseCsv> {
 public:
  static constexpr const char* kCsvName = "";  // empty reads nothing
  static constexpr const char* kLoaderName = "BaseCsv";

  static inline int& itemLength = rowCount;

  // Layout value: the table name under "Csv/".
  void Configure(const LayoutValues& v) override { v.Read("csvName", csvName); }

  void LoadCsv(const std::string& name) { Load(name); }

  static std::string getCsvData(int row, int col) { return CellOfRow(row, col); }
  static int getCsvIntData(int row, int col);
  static int getItemLength() { return itemLength; }
};

}  // namespace kelbo
