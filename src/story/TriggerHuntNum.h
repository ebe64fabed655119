#pragma once
// Count-trigger table "Csv/triggerHuntNum": which story a count starts.
// Row 0 is a header.
#include "story/CsvTableLoader.h"

namespace kelbo {

class TriggerHuntNum : public CsvTableLoader<TriggerHuntNum> {
 public:
  static constexpr const char* kCsvName = "triggerHuntNum";
  static constexpr const char* kLoaderName = "triggerHuntNum";
  static inline const int idIndex = 0;
  static inline const int storyIdIndex = 1;
  static inline const int huntNumIndex = 2;

  static inline int& csvLength = rowCount;

  // The story of the first row with this count, 0 if that story was seen or
  // no row has the count.
  static int getStoryId(int huntNum);
  static int getLength() { return csvLength; }
};

}  // namespace kelbo
