#pragma once
// Scene-trigger table "Csv/triggerScene": which story a named scene starts,
// optionally only after another story was seen. Row 0 is a header.
#include <string>

#include "story/CsvTableLoader.h"

namespace kelbo {

class TriggerScene : public CsvTableLoader<TriggerScene> {
 public:
  static constexpr const char* kCsvName = "triggerScene";
  static constexpr const char* kLoaderName = "triggerScene";
  static inline const int idIndex = 0;
  static inline const int storyIdIndex = 1;
  static inline const int sceneIndex = 2;
  static inline const int storyId1Index = 3;
  static inline const int storyId2Index = 4;
  static inline const int storyId3Index = 5;
  static inline const int storyId4Index = 6;
  static inline const int storyTriggerIndex = 7;

  static inline int& csvLength = rowCount;

  // First row of the scene whose condition story is seen and whose own story
  // is not; 0 for none.
  static int getStoryId(const std::string& scene);
  static int getLength() { return csvLength; }
};

}  // namespace kelbo
