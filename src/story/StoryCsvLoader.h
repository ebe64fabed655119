#pragma once
// The loader shared by the two story dialogue tables. Each table is its own
// class (CSVLoaderStory, CSVLoaderStoryMonster) deriving from this template
// with itself as the argument, so every table keeps its own class-wide rows,
// row counter and selection. The derived class names its table (kCsvName)
// and itself (kLoaderName, used in the fault reports).
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "story/BaseCsv.h"

namespace kelbo {

template <class Derived>
class StoryCsvLoader : public Behaviour {
 public:
  static inline const int sceneCol = 1;

  std::string csvName;
  std::string csvFile;

  static std::vector<CsvRow>& csvDatas() { return table().rows; }
  static inline int height = 0;
  // The selected story: indices into csvDatas, in file order.
  static inline std::vector<size_t> sceneCsvDatas;
  static inline int sceneHeight = 0;

  StoryCsvLoader() : csvName(Derived::kCsvName) {}

  void Awake() override {
    table().Load(csvName, height);
    csvFile = table().text;
  }

  static void getSceneSpeakList(int scene) {
    sceneCsvDatas.clear();
    sceneHeight = 0;
    const auto& rows = table().rows;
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
    return CsvCell(table().rows[sceneCsvDatas[static_cast<size_t>(line)]], col, Derived::kLoaderName);
  }

  static void ResetForTests() {
    table().Reset();
    height = 0;
    sceneCsvDatas.clear();
    sceneHeight = 0;
  }

 private:
  static CsvTable& table() {
    static CsvTable t;
    return t;
  }
};

}  // namespace kelbo
