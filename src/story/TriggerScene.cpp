#include "story/TriggerScene.h"

#include <algorithm>

#include "core/App.h"
#include "core/PlayerData.h"
#include "platform/Registry.h"

namespace kelbo {
namespace {
bool Seen(int storyId) {
  const PlayerData* p = App::getPlayerData();
  if (!p) return false;  // no record yet: nothing has been seen
  return std::find(p->storyList.begin(), p->storyList.end(), storyId) != p->storyList.end();
}
}  // namespace

int TriggerScene::csvLength = 0;

CsvTable& TriggerScene::table() {
  static CsvTable t;
  return t;
}

std::vector<CsvRow>& TriggerScene::csvDatas() { return table().rows; }

void TriggerScene::Awake() {
  table().Load(csvName, csvLength);
  csvFile = table().text;
}

int TriggerScene::getStoryId(const std::string& scene) {
  const auto& rows = table().rows;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (CsvCell(row, sceneIndex, "triggerScene") != scene) continue;
    const std::string& condition = CsvCell(row, storyTriggerIndex, "triggerScene");
    if (!condition.empty() && !Seen(ParseCsvInt(condition))) continue;
    const std::string& story = CsvCell(row, storyIdIndex, "triggerScene");
    if (story.empty()) continue;
    int id = ParseCsvInt(story);
    if (!Seen(id)) return id;
  }
  return 0;
}

void TriggerScene::ResetForTests() {
  table().Reset();
  csvLength = 0;
}

KELBO_BEHAVIOUR(TriggerScene);

}  // namespace kelbo
