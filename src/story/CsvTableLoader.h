#pragma once
// The loader behaviour shared by the text tables. Each table is its own class
// deriving from this template with itself as the argument, so every table
// keeps its own class-wide rows and row counter. The derived class names its
// table (kCsvName) and how fault reports call it (kLoaderName); the loader
// registers the derived class's ResetTable as the reset of that state.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ClassState.h"
#include "story/CsvTable.h"

namespace kelbo {

template <class Derived>
class CsvTableLoader : public Behaviour {
 public:
  std::string csvName;
  std::string csvFile;  // the loaded text

  CsvTableLoader() : csvName(Derived::kCsvName) { (void)kResetRegistered; }

  static std::vector<CsvRow>& csvDatas() { return table().rows; }
  // Rows read, the first line included (each table gives it its own name).
  static inline int rowCount = 0;

  // Reads the table the first time an object with this behaviour is created.
  void Awake() override { Load(csvName); }

  static void ResetTable() {
    table().Reset();
    rowCount = 0;
  }

 protected:
  void Load(const std::string& name) {
    if (name.empty()) return;
    csvName = name;
    table().Load(name, rowCount);
    csvFile = table().text;
  }
  static const std::vector<CsvRow>& rows() { return table().rows; }
  // Cell col of row; a row too short is a content fault naming the table.
  static const std::string& Cell(const CsvRow& row, int col) { return CsvCell(row, col, Derived::kLoaderName); }
  // Cell col of row r; "" when r is not a row of the table.
  static std::string CellOfRow(int r, int col) {
    if (r < 0 || static_cast<size_t>(r) >= rows().size()) return "";
    return Cell(rows()[static_cast<size_t>(r)], col);
  }

 private:
  // Made for every table class whose behaviour can be created (the
  // constructor names it).
  static inline const bool kResetRegistered = ClassState::Register(Derived::kLoaderName, [] { Derived::ResetTable(); });
  static CsvTable& table() {
    static CsvTable t;
    return t;
  }
};

}  // namespace kelbo
