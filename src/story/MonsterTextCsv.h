#pragma once
// Character descriptions "Csv/monsterText": one row per character id, "_"
// marking a line break (the information screen turns it into one). Screens
// that show descriptions put this behaviour on one of their objects: its
// creation reads the table.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "story/BaseCsv.h"

namespace kelbo {

class MonsterTextCsv : public Behaviour {
 public:
  static inline const int idIndex = 0;
  static inline const int textIndex = 1;

  std::string csvName = "monsterText";
  std::string csvFile;

  static std::vector<CsvRow>& csvDatas();
  static int itemLength;

  void Awake() override;

  // Text of the first row whose id cell is the decimal form of id; "" if none.
  static std::string getCsvTextData(int id);

  static void ResetForTests();

 private:
  static CsvTable& table();
};

}  // namespace kelbo
