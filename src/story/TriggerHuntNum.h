#pragma once
// Count-trigger table "Csv/triggerHuntNum": which story a count starts.
// Row 0 is a header.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "story/BaseCsv.h"

namespace kelbo {

class TriggerHuntNum : public Behaviour {
 public:
  static inline const int idIndex = 0;
  static inline const int storyIdIndex = 1;
  static inline const int huntNumIndex = 2;

  std::string csvName = "triggerHuntNum";
  std::string csvFile;

  static std::vector<CsvRow>& csvDatas();
  static int csvLength;

  void Awake() override;

  // The story of the first row with this count, 0 if that story was seen or
  // no row has the count.
  static int getStoryId(int huntNum);
  static int getLength() { return csvLength; }

  static void ResetForTests();

 private:
  static CsvTable& table();
};

}  // namespace kelbo
