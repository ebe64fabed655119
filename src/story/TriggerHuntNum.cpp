#include "story/TriggerHuntNum.h"

#include <algorithm>

#include "core/App.h"
#include "core/PlayerData.h"
#include "platform/Registry.h"

namespace kelbo {

int TriggerHuntNum::csvLength = 0;

CsvTable& TriggerHuntNum::table() {
  static CsvTable t;
  return t;
}

std::vector<CsvRow>& TriggerHuntNum::csvDatas() { return table().rows; }

void TriggerHuntNum::Awake() {
  table().Load(csvName, csvLength);
  csvFile = table().text;
}

int TriggerHuntNum::getStoryId(int huntNum) {
  const auto& rows = table().rows;
  for (size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    // Only the first row of a count is ever looked at.
    if (!CsvCellIs(CsvCell(row, huntNumIndex, "triggerHuntNum"), huntNum)) continue;
    int id = ParseCsvInt(CsvCell(row, storyIdIndex, "triggerHuntNum"));
    const PlayerData* p = App::getPlayerData();
    bool seen = p && std::find(p->storyList.begin(), p->storyList.end(), id) != p->storyList.end();
    return seen ? 0 : id;
  }
  return 0;
}

void TriggerHuntNum::ResetForTests() {
  table().Reset();
  csvLength = 0;
}

KELBO_BEHAVIOUR(TriggerHuntNum);

}  // namespace kelbo
