#pragma once
// Loader of the monster-story dialogue table "Csv/monster_story": the same
// reading and selection as CSVLoaderStory, on a table of its own.
#include "story/StoryCsvLoader.h"

namespace kelbo {

class CSVLoaderStoryMonster : public StoryCsvLoader<CSVLoaderStoryMonster> {
 public:
  static constexpr const char* kCsvName = "monster_story";
  static constexpr const char* kLoaderName = "CSVLoaderStoryMonster";
};

}  // namespace kelbo
