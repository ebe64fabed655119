#include "core/BtnLoadData.h"

#include "core/App.h"
#include "core/DataBank.h"
#include "core/SaveBatch.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "raising/KelboMgr.h"
#include "shell/SceneFlow.h"
#include "sound/SoundSettings.h"

namespace kelbo {

namespace {
void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
// Saved settings hold from launch, not only once the settings screen opens.
void ApplySavedSettings() {
  if (PlayerData* record = App::getPlayerData()) ApplySoundSettings(*record);
}
}  // namespace

void BtnLoadData::Configure(const LayoutValues&) {
  DeclareRef(textLoadError_, "TextLoadError");
  DeclareRef(textLoadErrorMes_, "TextLoadErrorMes");
  DeclareRef(buttonRestore_, "ButtonRestore");
  DeclareRef(buttonNewGame_, "ButtonNewGame");
  DeclareRef(newGameConfirm_, "NewGameConfirm");
  DeclareRef(textTapStart_, "TextTapStart");
}

bool BtnLoadData::loadData() {
  DataBank& bank = DataBank::Open();
  Log::Info("save path of bank is " + bank.SavePath());
  const std::string key = App::PlayerKey();
  if (bank.LastSaveFailed() && bank.Get<PlayerData>(key)) {
    // The record in memory holds play the file does not: it goes on, and
    // is offered to the file once more.
    Log::Info("セーブできていない記録で つづけます");
    App::saveData();
    return true;
  }
  // Replaces any record already in memory, so a return to the title re-reads
  // the file. A damaged file throws here, before anything could overwrite it.
  if (!bank.Load<PlayerData>(key) && (bank.LoadableBackup<PlayerData>(key) > 0 || bank.HasAside(key))) {
    // No file, yet there was a game: a crash while the damaged file was
    // being replaced, or a file removed by hand. Never a silent new game.
    throw MissingSave("save file " + bank.FilePath(key) + " is missing beside its backups");
  }
  if (std::shared_ptr<PlayerData> loaded = bank.Get<PlayerData>(key)) {
    Log::Info("セーブデータを読み込みました");
    Log::Info(loaded->ToString());
    // Only a file that has just loaded is ever kept as a backup.
    bank.Backup<PlayerData>(key);
    return true;
  }
  std::shared_ptr<PlayerData> created = createNewData();
  bank.Store(key, created);
  if (SaveBatch::Holding()) {
    SaveBatch::NoteSave();
  } else {
    try {
      bank.SaveAll();
    } catch (...) {
      // Not on disk: the next press must make a new game again, not take this
      // unsaved record for a loaded one.
      bank.Remove(key);
      playerData.reset();
      throw;
    }
  }
  Log::Info("新規データを作成しました:id=" + std::to_string(App::saveDataId));
  Log::Info(created->ToString());
  return false;
}

std::shared_ptr<PlayerData> BtnLoadData::createNewData() {
  // The initial values of PlayerData are the new-game values.
  playerData = std::make_shared<PlayerData>();
  return playerData;
}

bool BtnLoadData::StartNewGame() {
  DataBank& bank = DataBank::Open();
  const std::string key = App::PlayerKey();
  bank.Remove(key);
  SaveBatch batch;
  std::shared_ptr<PlayerData> created = createNewData();
  bank.Store(key, created);
  Log::Info("新規データを作成しました:id=" + std::to_string(App::saveDataId));
  return CommitNewGame(batch, Trouble::RecoveryFailed);
}

bool BtnLoadData::CommitNewGame(SaveBatch& batch, Trouble onFailure) {
  App::UpdateBookList(1);
  if (batch.Commit()) return true;
  DataBank::Open().Remove(App::PlayerKey());
  playerData.reset();
  ShowTrouble(onFailure);
  return false;
}

void BtnLoadData::GoToRaising(bool newGame) {
  ShowTrouble(Trouble::None);
  ApplySavedSettings();
  if (newGame) KelboMgr::isOpStory = true;
  App::isSceneMove = true;
  FadeTo("KELBO");
}

void BtnLoadData::ShowTrouble(Trouble t) {
  if (t == Trouble::CannotRead || t == Trouble::Missing) recovery_ = t;
  SetShown(textLoadError_.get(), t != Trouble::None);
  if (textLoadErrorMes_ && t != Trouble::None) {
    textLoadErrorMes_->SetText(t == Trouble::CannotRead ? TEXT_CANNOT_READ
                               : t == Trouble::Missing  ? TEXT_MISSING
                                                        : TEXT_CANNOT_WRITE);
  }
  // A restore or new game that could not be written leaves the choices up:
  // Start would only find the same trouble again.
  const bool damaged = t == Trouble::CannotRead || t == Trouble::Missing || t == Trouble::RecoveryFailed;
  SetShown(buttonRestore_.get(), damaged && DataBank::Open().LoadableBackup<PlayerData>(App::PlayerKey()) > 0);
  SetShown(buttonNewGame_.get(), damaged);
  SetShown(newGameConfirm_.get(), false);
  // Pressing start again only fails again while the file is damaged.
  SetShown(gameObject(), !damaged);
  SetShown(textTapStart_.get(), !damaged);
}

void BtnLoadData::OnClick() {
  if (App::isSceneMove) return;
  bool loaded = false;
  try {
    // The new record and the egg's book entry reach the file in one write.
    SaveBatch batch;
    loaded = loadData();
    if (!loaded && !CommitNewGame(batch, Trouble::CannotWrite)) return;
  } catch (const MissingSave& e) {
    Log::Error(std::string("BtnLoadData.OnClick: ") + e.what());
    ShowTrouble(Trouble::Missing);
    return;
  } catch (const std::exception& e) {
    // The file is left as it is; the player is told and may recover.
    Log::Error(std::string("BtnLoadData.OnClick: ") + e.what());
    ShowTrouble(Trouble::CannotRead);
    return;
  }
  GoToRaising(!loaded);
}

KELBO_BEHAVIOUR(BtnLoadData);
KELBO_HANDLER(BtnLoadData, OnClick);

}  // namespace kelbo
