#include "story/TriggerHuntNum.h"

#include <algorithm>

#include "core/App.h"
#include "core/PlayerData.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TriggerHuntNum);

int TriggerHuntNum::getStoryId(int huntNum) {
  const auto& table = rows();
  // Starts at 1 to pass over the header row.
  for (size_t r = 1; r < table.size(); ++r) {
    const CsvRow& row = table[r];
    // Only the first row of a count is ever looked at.
    if (!CsvCellIs(Cell(row, huntNumIndex), huntNum)) continue;
    int id = ParseCsvInt(Cell(row, storyIdIndex));
    const PlayerData* p = App::getPlayerData();
    // Without player data nothing counts as seen, so the id is returned.
    bool seen = p && std::find(p->storyList.begin(), p->storyList.end(), id) != p->storyList.end();
    return seen ? 0 : id;
  }
  return 0;
}

}  // namespace kelbo
