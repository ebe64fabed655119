#pragma once
// Loader of the monster-story dialogue table "Csv/monster_story": read when its object is created, then
// one story at a time is selected for the dialogue controller.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "story/BaseCsv.h"

namespace kelbo {

class CSVLoaderStoryMonster : public Behaviour {
 public:
  static inline const int sceneCol = 1;

  std::string csvName = "monster_story";
  std::string csvFile;

  static std::vector<CsvRow>& csvDatas();
  static int height;
  // The selected story: indices into csvDatas, in file order.
  static std::vector<size_t> sceneCsvDatas;
  static int sceneHeight;

  void Awake() override;

  static void getSceneSpeakList(int scene);
  // Cell col of selection line; "" at or past the selection's end.
  static std::string getSpeakData(int line, int col);

  static void ResetForTests();

 private:
  static CsvTable& table();
};

}  // namespace kelbo
