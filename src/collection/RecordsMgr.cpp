/*
 * Fills the records screen once, in Start, from the player's saved record. Tap counts are copied
 * as they stand, while the found, story and most-found lines are worked out from the book and
 * story lists. The story total comes from the game's own table, so it follows the data file.
 */
#include "collection/RecordsMgr.h"

#include <algorithm>

#include "collection/KelboCollectMgr.h"
#include "core/App.h"
#include "core/PlayerData.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneReferences.h"
#include "raising/Word.h"
#include "story/CsvTable.h"

namespace kelbo {

KELBO_BEHAVIOUR(RecordsMgr);

void RecordsMgr::Configure(const LayoutValues&) {
  DeclareRef(totalTaps_, "TextRecordTotalTaps");
  DeclareRef(lifeTaps_, "TextRecordLifeTaps");
  DeclareRef(leftTaps_, "TextRecordLeftTaps");
  DeclareRef(rightTaps_, "TextRecordRightTaps");
  DeclareRef(generation_, "TextRecordGeneration");
  DeclareRef(found_, "TextRecordFound");
  DeclareRef(stories_, "TextRecordStories");
  DeclareRef(mostPicture_, "RecordMostFoundPicture");
  DeclareRef(mostName_, "TextRecordMostFoundName");
  DeclareRef(mostCount_, "TextRecordMostFoundCount");
}

void RecordsMgr::Start() {
  App::isSceneMove = false;
  // Without a record the labels keep what the layout gave them.
  if (const PlayerData* rec = App::getPlayerData()) Show(*rec);
}

// Collects the ids in the table's second column. Being a set, it counts a story spread over
// several rows once; a table that can't be loaded gives an empty set.
std::set<int> RecordsMgr::GameStories() {
  std::set<int> ids;
  std::optional<std::string> text = Resources::LoadText("Csv/story");
  if (!text) return ids;
  std::vector<CsvRow> rows = SplitCsvText(*text);
  // Row 0 is skipped as the heading.
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].size() < 2) continue;
    try {
      ids.insert(ParseCsvInt(rows[i][1]));
    } catch (const std::exception&) {
      // A row the story table itself would refuse is no story here either.
    }
  }
  return ids;
}

// Returns 0 when nothing has been found. The comparison is strict, so a tie goes to the earlier
// entry: counts 3, 5, 5 give the second one's id.
int RecordsMgr::MostFound(const PlayerData& rec) {
  int best = 0, bestCnt = 0;
  for (const auto& b : rec.bookList)
    if (b.cnt > bestCnt) best = b.id, bestCnt = b.cnt;
  return best;
}

void RecordsMgr::Show(const PlayerData& rec) {
  totalTaps_->SetText(std::to_string(rec.total_tap_game));
  lifeTaps_->SetText(std::to_string(rec.tap_current_chara));
  leftTaps_->SetText(std::to_string(rec.l_tap_current_chara));
  rightTaps_->SetText(std::to_string(rec.r_tap_current_chara));
  generation_->SetText(std::to_string(rec.generationNum) + "代目");
  // Entries with a count of 0 are left out. With 9 found of 18 the label reads "9/18 50%".
  const int found = static_cast<int>(
      std::count_if(rec.bookList.begin(), rec.bookList.end(), [](const BookClass& b) { return b.cnt > 0; }));
  found_->SetText(std::to_string(found) + "/" + std::to_string(Word::allCharNum) + " " +
                  KelboCollectMgr::PercentText(found));
  const std::set<int> stories = GameStories();
  // Counts over the game's stories, not the player's list, so a repeated or unknown id in the
  // record can't push the number seen above the total.
  const auto seen = std::count_if(stories.begin(), stories.end(), [&](int id) {
    return std::find(rec.storyList.begin(), rec.storyList.end(), id) != rec.storyList.end();
  });
  stories_->SetText(std::to_string(seen) + "/" + std::to_string(stories.size()));
  const int most = MostFound(rec);
  GameObject& picture = *mostPicture_;
  // With nothing found the picture is hidden and both texts are blank, and id 0 is not used to
  // look up a name or image.
  picture.SetActive(most != 0);
  if (most != 0 && picture.sprite) picture.sprite->SetImage("Images/kelbo/char" + std::to_string(most));
  mostName_->SetText(most != 0 ? Word::charNameList[most] : "");
  // MostFound returns just the id, so its count is looked up again here.
  int cnt = 0;
  for (const auto& b : rec.bookList)
    if (b.id == most) cnt = b.cnt;
  mostCount_->SetText(most != 0 ? std::to_string(cnt) + "かい" : "");
}

}  // namespace kelbo
