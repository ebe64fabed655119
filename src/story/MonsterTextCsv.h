#pragma once
// Character descriptions "Csv/monsterText": one row per character id, "_"
// marking a line break (the information screen turns it into one). Screens
// that show descriptions put this behaviour on one of their objects: its
// creation reads the table.
#include <string>

#include "story/CsvTableLoader.h"

namespace kelbo {

class MonsterTextCsv : public CsvTableLoader<MonsterTextCsv> {
 public:
  static constexpr const char* kCsvName = "monsterText";
  static constexpr const char* kLoaderName = "monsterText";
  static inline const int idIndex = 0;
  static inline const int textIndex = 1;

  static inline int& itemLength = rowCount;

  // Text of the first row whose id cell is the decimal form of id; "" if none.
  static std::string getCsvTextData(int id);
};

}  // namespace kelbo
