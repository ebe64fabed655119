#include "core/App.h"

#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "core/SaveBatch.h"
#include "core/SaveFault.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace kelbo {

int App::saveDataId = 1;
bool App::DEBUG_MODE = false;
bool App::isBtnActive = true;
bool App::isSceneMove = false;
bool App::isMenuActive = false;
bool App::isHelpActive = false;
bool App::isAnimSceneActive = false;
bool App::isSpeakActive = false;
bool App::isPopupActive = false;
std::function<void()> App::speakCallback;
bool App::isActiveBgm = true;
bool App::isActiveSe = true;
bool App::initAddBanner = false;
int App::addMoveRewardType = 0;
int App::addMoveRewardItemId = 0;
int App::addMoveRewardItemNum = 0;
int App::addMoveRewardCrystalNum = 500;
bool App::afterEvoScene = false;
std::optional<std::string> App::helpScene;

bool AppConfig::TIME_EFFECT = true;

void App::ResetState() {
  saveDataId = 1;
  DEBUG_MODE = false;
  isBtnActive = true;
  isSceneMove = false;
  isMenuActive = false;
  isHelpActive = false;
  isAnimSceneActive = false;
  isSpeakActive = false;
  isPopupActive = false;
  speakCallback = nullptr;
  isActiveBgm = true;
  isActiveSe = true;
  initAddBanner = false;
  addMoveRewardType = 0;
  addMoveRewardItemId = 0;
  addMoveRewardItemNum = 0;
  addMoveRewardCrystalNum = 500;
  afterEvoScene = false;
  helpScene.reset();
  AppConfig::TIME_EFFECT = true;
  SaveBatch::ResetForTests();
  SaveFault::ResetForTests();
}

bool App::OnClickcheck(bool _isMenuBtn) {
  if (isSceneMove || !isBtnActive || isSpeakActive || isPopupActive || isHelpActive || isAnimSceneActive)
    return false;
  // While the menu is open only its own buttons get through.
  return isMenuActive ? _isMenuBtn : true;
}

void App::setMenuActive(bool _isMenuBtn) {
  if (isMenuActive && _isMenuBtn) isMenuActive = false;
}

std::string App::PlayerKey() { return "player" + std::to_string(saveDataId); }

PlayerData* App::getPlayerData() { return DataBank::Open().Get<PlayerData>(PlayerKey()).get(); }

bool App::saveData() {
  DataBank& bank = DataBank::Open();
  const std::string key = PlayerKey();
  std::shared_ptr<PlayerData> record = bank.Get<PlayerData>(key);
  if (!record) return true;  // nothing loaded or created yet: nothing to write
  if (SaveBatch::Holding()) {
    SaveBatch::NoteSave();
    return true;
  }
  bank.Store(key, record);
  try {
    bank.SaveAll();
  } catch (const std::exception&) {
    // Logged by the bank and shown by the notice; play goes on from memory.
    return false;
  }
  return true;
}

void App::Start() { Engine::Get().SetTargetFrameRate(30); }

KELBO_BEHAVIOUR(App);

}  // namespace kelbo
