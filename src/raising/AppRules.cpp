// The creature's life on the player record: the evolution draw, applying an
// evolution, reincarnation and the collection book.
#include <stdexcept>
#include <string>

#include "core/App.h"
#include "core/PlayerData.h"
#include "core/SaveBatch.h"
#include "engine/Engine.h"
#include "raising/Word.h"

namespace kelbo {
namespace {

// Start-up always loads or creates the record before any of these can run.
PlayerData& Record(const char* op) {
  PlayerData* data = App::getPlayerData();
  if (!data) throw std::logic_error(std::string(op) + ": no player record loaded");
  return *data;
}

const BookClass* FindBook(const PlayerData& data, int id) {
  for (const BookClass& b : data.bookList)
    if (b.id == id) return &b;
  return nullptr;
}

}  // namespace

int App::GetAfterEvoCharaId(int _beforCharId) {
  const PlayerData& data = Record("GetAfterEvoCharaId");
  int roll = Engine::Get().RandomRange(1, 999);
  // Every tenth generation favours the upper bands, but the egg hatches as usual.
  if (_beforCharId != 1 && data.generationNum % 10 == 0) roll = Engine::Get().RandomRange(700, 999);
  return EvoTable(_beforCharId, roll);
}

void App::EvoChara(int _beforCharId, int _afterCharId) {
  PlayerData& data = Record("EvoChara");
  // Look both ids up before touching the record: a bad id must not leave a
  // half-applied evolution, nor a charId the save file cannot be read back with.
  const int reached = Word::NextEvoCount(_beforCharId);
  (void)Word::charTypeIdList.at(_afterCharId);

  data.charId = _afterCharId;
  // The life tap total stood at this threshold when the evolution began; the
  // new character keeps counting from there.
  data.total_tap_chara_life = reached;
  data.tap_current_chara = 0;
  data.l_tap_current_chara = 0;
  data.r_tap_current_chara = 0;
  // The whole evolution reaches the file in one write: a crash in between
  // must not leave the new character without its book entry, nor (after the
  // ghost) an egg at 1550 taps of the old generation.
  SaveBatch batch;
  saveData();
  UpdateBookList(_afterCharId);
  if (_beforCharId == Word::resetCharId) ResetChara();
  batch.Commit();
}

void App::ResetChara() {
  PlayerData& data = Record("ResetChara");
  data.charId = 1;
  data.generationNum = SaturatingAdd(data.generationNum, 1);
  data.total_tap_chara_life = 0;
  data.last_food_tap = 0;
  data.tap_current_chara = 0;
  data.l_tap_current_chara = 0;
  data.r_tap_current_chara = 0;
  data.friend_rate = 50.0f;
  data.hunger_rate = 0.0f;
  saveData();
}

void App::UpdateBookList(int _imgId) {
  PlayerData& data = Record("UpdateBookList");
  for (BookClass& b : data.bookList) {
    if (b.id == _imgId) {
      b.cnt = SaturatingAdd(b.cnt, 1);
      // Saved at once as well: otherwise quitting during the evolution
      // sequence or on the play guide would lose the raised count.
      saveData();
      return;
    }
  }
  BookClass entry;
  entry.id = _imgId;
  entry.isNew = true;
  entry.cnt = 1;
  data.bookList.push_back(entry);
  saveData();
}

int App::GetBookClassCount() {
  const PlayerData* data = getPlayerData();
  return data ? static_cast<int>(data->bookList.size()) : 0;
}

int App::CheckBookOpenType(int _imgId) {
  const PlayerData* data = getPlayerData();
  if (!data) return 0;
  // An entry with a count of 0 does not count as obtained; a later one might.
  for (const BookClass& b : data->bookList)
    if (b.id == _imgId && b.cnt >= 1) return 1;
  return 0;
}

int App::GetCharCnt(int _imgId) {
  const PlayerData* data = getPlayerData();
  if (!data) return 0;
  const BookClass* b = FindBook(*data, _imgId);
  return b ? b->cnt : 0;
}

}  // namespace kelbo
