#include "core/BtnLoadData.h"

#include "platform/Engine.h"
#include "raising/KelboMgr.h"
#include "shell/SceneFlow.h"
#include "sound/SoundSettings.h"

#include "core/App.h"
#include "core/DataBank.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace kelbo {
namespace {
// Saved settings hold from launch, not only once the settings screen opens.
void ApplySavedSettings() {
  if (PlayerData* record = App::getPlayerData()) ApplySoundSettings(*record);
}
}  // namespace

bool BtnLoadData::loadData() {
  DataBank& bank = DataBank::Open();
  Log::Info("save path of bank is " + bank.SavePath());
  const std::string key = App::PlayerKey();
  // Replaces any record already in memory, so a return to the title re-reads
  // the file. A damaged file throws here, before anything could overwrite it.
  bank.Load<PlayerData>(key);
  if (std::shared_ptr<PlayerData> loaded = bank.Get<PlayerData>(key)) {
    Log::Info("セーブデータを読み込みました");
    Log::Info(loaded->ToString());
    return true;
  }
  std::shared_ptr<PlayerData> created = createNewData();
  bank.Store(key, created);
  try {
    bank.SaveAll();
  } catch (...) {
    // Not on disk: the next press must make a new game again, not take this
    // unsaved record for a loaded one.
    bank.Remove(key);
    playerData.reset();
    throw;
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

void BtnLoadData::OnClick() {
  if (App::isSceneMove) return;
  GameObject* message = Engine::Get().Find("TextLoadError");
  bool loaded = false;
  try {
    loaded = loadData();
  } catch (const std::exception& e) {
    // The file is left as it is; the player is told and may try again.
    Log::Error(std::string("BtnLoadData.OnClick: ") + e.what());
    if (message) message->SetActive(true);
    return;
  }
  if (message) message->SetActive(false);
  ApplySavedSettings();
  if (!loaded) {
    App::UpdateBookList(1);
    KelboMgr::isOpStory = true;
  }
  App::isSceneMove = true;
  FadeTo("KELBO");
}

KELBO_BEHAVIOUR(BtnLoadData);
KELBO_HANDLER(BtnLoadData, OnClick);

}  // namespace kelbo
