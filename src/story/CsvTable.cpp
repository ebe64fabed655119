/*
 * Turns the text of a table asset into rows of string cells and reads single cells with checks.
 * CsvTable::Load fetches the asset, has SplitCsvText cut it and keeps the rows; cells stay text
 * until CsvCellIs compares one or ParseCsvInt converts it.
 */
#include "story/CsvTable.h"

#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace kelbo {

std::vector<CsvRow> SplitCsvText(const std::string& text) {
  std::vector<CsvRow> rows;
  size_t i = 0;
  // A UTF-8 byte order mark is not part of the first cell.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  const size_t n = text.size();
  while (i < n) {
    size_t end = text.find_first_of("\r\n", i);
    std::string line = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    CsvRow cells;
    // The piece after the last comma is added even when empty, so "a,,b" gives three cells, "a,"
    // gives two and a blank line gives one empty cell.
    size_t start = 0;
    for (;;) {
      size_t comma = line.find(',', start);
      if (comma == std::string::npos) {
        cells.push_back(line.substr(start));
        break;
      }
      cells.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    rows.push_back(std::move(cells));
    if (end == std::string::npos) break;
    i = end + 1;
    // CRLF counts as one break; without this step each such line would be followed by an extra row
    // of one empty cell.
    if (text[end] == '\r' && i < n && text[i] == '\n') ++i;
  }
  return rows;
}

bool CsvCellIs(const std::string& cell, int k) { return cell == std::to_string(k); }

int ParseCsvInt(const std::string& cell) {
  const char* first = cell.data();
  const char* last = cell.data() + cell.size();
  if (first != last && *first == '+') ++first;  // from_chars takes '-' but not '+'
  long long v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (cell.empty() || ec != std::errc() || ptr != last || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max())
    throw std::invalid_argument("table cell is not a decimal integer: \"" + cell + "\"");
  return static_cast<int>(v);
}

const std::string& CsvCell(const CsvRow& row, int col, const char* table) {
  if (col < 0 || static_cast<size_t>(col) >= row.size())
    throw std::out_of_range(std::string(table) + ": row has " + std::to_string(row.size()) +
                            " cells, column " + std::to_string(col) + " read");
  return row[static_cast<size_t>(col)];
}

void CsvTable::Load(const std::string& name, int& counter) {
  if (loaded) return;
  std::optional<std::string> asset = Resources::LoadText("Csv/" + name);
  if (!asset) {
    Log::Error("text table not found: Csv/" + name);
    return;
  }
  for (auto& row : SplitCsvText(*asset)) {
    rows.push_back(std::move(row));
    // Load only adds to counter and Reset leaves it alone, so whoever resets the table must zero
    // the counter too, or a second load counts its rows on top of the first.
    ++counter;
  }
  text = std::move(*asset);
  loaded = true;
}

}  // namespace kelbo
