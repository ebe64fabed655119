#pragma once
// The loader shared by the two story dialogue tables (CSVLoaderStory,
// CSVLoaderStoryMonster): a text table from which one story at a time is
// selected for the dialogue controller.
#include <string>
#include <vector>

#include "story/CsvTableLoader.h"

namespace kelbo {

template <class Derived>
class StoryCsvLoader : public CsvTableLoader<Derived> {
  using Table = CsvTableLoader<Derived>;

 public:
  static inline const int sceneCol = 1;

  static inline int& height = Table::rowCount;
  // The selected story: indices into csvDatas, in file order.
  static inline std::vector<size_t> sceneCsvDatas;
  static inline int sceneHeight = 0;

  static void getSceneSpeakList(int scene) {
    sceneCsvDatas.clear();
    sceneHeight = 0;
    const auto& rows = Table::rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      // A row too short to hold a story id belongs to no story (an empty line).
      if (rows[i].size() > static_cast<size_t>(sceneCol) && CsvCellIs(rows[i][sceneCol], scene)) {
        sceneCsvDatas.push_back(i);
        ++sceneHeight;
      }
    }
  }

  // Cell col of selection line; "" at or past the selection's end.
  static std::string getSpeakData(int line, int col) {
    if (line < 0 || line >= sceneHeight) return "";
    return Table::Cell(Table::rows()[sceneCsvDatas[static_cast<size_t>(line)]], col);
  }

  static void ResetTable() {
    Table::ResetTable();
    sceneCsvDatas.clear();
    sceneHeight = 0;
  }
};

}  // namespace kelbo
