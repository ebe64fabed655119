#pragma once
// Help entries "Csv/help": a header row, then one row per entry with the help
// key of its screen, a title and a text, in the order the overlay lists them.
// The screen that opens the help overlay carries this behaviour on one of its
// objects: its creation reads the table.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "story/BaseCsv.h"

namespace kelbo {

class HelpCsv : public Behaviour {
 public:
  static inline const int sceneIndex = 1;
  static inline const int imgIndex = 2;
  static inline const int titleIndex = 3;
  static inline const int textIndex = 4;

  std::string csvName = "help";
  std::string csvFile;

  static std::vector<CsvRow>& csvDatas();
  static int itemLength;

  void Awake() override;

  // The cell; "" when row is not below the row count.
  static std::string getCsvData(int row, int col);
  static int getLength() { return itemLength; }

  static void ResetForTests();

 private:
  static CsvTable& table();
};

}  // namespace kelbo
