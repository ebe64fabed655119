#pragma once
// Loader of the story dialogue table "Csv/story": read when its object is created, then
// one story at a time is selected for the dialogue controller.
#include "story/StoryCsvLoader.h"

namespace kelbo {

class CSVLoaderStory : public StoryCsvLoader<CSVLoaderStory> {
 public:
  static constexpr const char* kCsvName = "story";
  static constexpr const char* kLoaderName = "CSVLoaderStory";
};

}  // namespace kelbo
