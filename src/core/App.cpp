#include "core/App.h"

#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "core/SaveBatch.h"
#include "core/SaveFault.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {


void App::ResetState() { state = State{}; }
KELBO_CLASS_RESET(App, [] { App::ResetState(); });
KELBO_CLASS_STATE(AppConfig);

bool App::IsInputBlocked(Blockers also) {
  return isSceneMove || !isBtnActive || isSpeakActive || isPopupActive || (also.help && isHelpActive) ||
         (also.advert && isAnimSceneActive) || (also.menu && isMenuActive);
}

// A press cannot start, nor fire, while a scene change or a story holds the
// whole screen: a finger held through a story's end must not fire the button
// that was under the message window.
KELBO_PRESS_GATE([](const GameObject&) { return !App::isSceneMove && !App::isSpeakActive; });

bool App::OnClickcheck(bool _isMenuBtn) {
  if (IsInputBlocked({})) return false;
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
