#pragma once
// Text tables shipped under "Csv/": plain comma-separated lines, no quoting.
// The helpers here are shared by every table loader (CsvTableLoader.h).
#include <string>
#include <vector>

namespace kelbo {

using CsvRow = std::vector<std::string>;

// Cuts text into rows at LF, CR or CRLF (a break at the very end adds no row)
// and each row at every comma. Blanks are kept, empty cells count.
std::vector<CsvRow> SplitCsvText(const std::string& text);

// True when the cell is exactly the decimal form of k ("7", never "07" or " 7").
bool CsvCellIs(const std::string& cell, int k);

// A cell the game reads as a number: an optional sign and decimal digits that
// fit an int. Anything else throws std::invalid_argument (a content fault).
int ParseCsvInt(const std::string& cell);

// Cell col of a row, or std::out_of_range naming the table: a row shorter than
// the file's rule is a content fault.
const std::string& CsvCell(const CsvRow& row, int col, const char* table);

// One class-wide table: rows, the row counter, and whether it was read.
struct CsvTable {
  std::vector<CsvRow> rows;
  std::string text;  // the asset as read
  bool loaded = false;
  // Reads "Csv/" + name once per run; a missing asset logs an error line and
  // leaves the table as it was (so a later creation tries again). Adds one to
  // counter per row read.
  void Load(const std::string& name, int& counter);
  void Reset() {
    rows.clear();
    text.clear();
    loaded = false;
  }
};

}  // namespace kelbo
