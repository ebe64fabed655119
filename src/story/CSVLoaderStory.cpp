#include "story/CSVLoaderStory.h"

#include "platform/Registry.h"

namespace kelbo {

int CSVLoaderStory::height = 0;
std::vector<size_t> CSVLoaderStory::sceneCsvDatas;
int CSVLoaderStory::sceneHeight = 0;

CsvTable& CSVLoaderStory::table() {
  static CsvTable t;
  return t;
}

std::vector<CsvRow>& CSVLoaderStory::csvDatas() { return table().rows; }

void CSVLoaderStory::Awake() {
  table().Load(csvName, height);
  csvFile = table().text;
}

void CSVLoaderStory::getSceneSpeakList(int scene) {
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

std::string CSVLoaderStory::getSpeakData(int line, int col) {
  if (line < 0 || line >= sceneHeight) return "";
  return CsvCell(table().rows[sceneCsvDatas[static_cast<size_t>(line)]], col, "CSVLoaderStory");
}

void CSVLoaderStory::ResetForTests() {
  table().Reset();
  height = 0;
  sceneCsvDatas.clear();
  sceneHeight = 0;
}

KELBO_BEHAVIOUR(CSVLoaderStory);

}  // namespace kelbo
