/*
 * Picks a scene's next story by checking table rows in order against the player's list of seen
 * stories.
 */
#include "story/TriggerScene.h"

#include <algorithm>

#include "core/App.h"
#include "core/PlayerData.h"
#include "engine/Registry.h"

namespace kelbo {
namespace {
bool Seen(int storyId) {
  const PlayerData* p = App::getPlayerData();
  if (!p) return false;  // no record yet: nothing has been seen
  return std::find(p->storyList.begin(), p->storyList.end(), storyId) != p->storyList.end();
}
}  // namespace

KELBO_BEHAVIOUR(TriggerScene);

int TriggerScene::getStoryId(const std::string& scene) {
  const auto& table = rows();
  for (size_t r = 1; r < table.size(); ++r) {
    const CsvRow& row = table[r];
    if (Cell(row, sceneIndex) != scene) continue;
    const std::string& condition = Cell(row, storyTriggerIndex);
    // An empty condition cell passes; otherwise that story must be in storyList, so without a
    // player record a conditional row is skipped.
    if (!condition.empty() && !Seen(ParseCsvInt(condition))) continue;
    const std::string& story = Cell(row, storyIdIndex);
    if (story.empty()) continue;
    int id = ParseCsvInt(story);
    // A seen story does not end the search.
    if (!Seen(id)) return id;
  }
  return 0;
}

}  // namespace kelbo
