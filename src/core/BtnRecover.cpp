/*
 * Handles the title's recovery choices after a failed load. Each choice works on the save through
 * the bank or the start button's behaviour, which also shows the messages and changes the scene. A
 * new game takes two presses: the first only swaps the choices for the confirmation, the second
 * acts.
 */
#include "core/BtnRecover.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/App.h"
#include "core/DataBank.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace kelbo {

namespace {
constexpr const char* kStartButton = "ButtonStart";
}  // namespace

void BtnRecover::Configure(const LayoutValues&) {
  DeclareRef(start_, kStartButton);
  DeclareRef(newGameConfirm_, "NewGameConfirm");
  DeclareRef(buttonNewGame_, "ButtonNewGame");
  DeclareRef(buttonRestore_, "ButtonRestore");
}

BtnLoadData& BtnRecover::Start() const {
  if (!start_) throw std::runtime_error(MissingObjectText(*this, kStartButton, typeid(BtnLoadData).name()));
  return *start_.get();
}

void BtnRecover::OnClickRestore() {
  if (App::isSceneMove) return;
  // Fetched outside the try: a missing start button throws before the save is touched.
  BtnLoadData& start = Start();
  try {
    if (!DataBank::Open().RestoreBackup<PlayerData>(App::PlayerKey())) {
      // Nothing was restored: showing the same trouble again also rechecks whether a loadable
      // backup remains.
      start.ShowTrouble(start.RecoveryTrouble());
      return;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("BtnRecover.OnClickRestore: ") + e.what());
    start.ShowTrouble(BtnLoadData::Trouble::RecoveryFailed);
    return;
  }
  start.GoToRaising(false);
}

void BtnRecover::OnClickNewGame() {
  if (App::isSceneMove) return;
  if (newGameConfirm_) newGameConfirm_->SetActive(true);
  if (buttonNewGame_) buttonNewGame_->SetActive(false);
  if (buttonRestore_) buttonRestore_->SetActive(false);
}

void BtnRecover::OnClickNewGameOk() {
  if (App::isSceneMove) return;
  BtnLoadData& start = Start();
  try {
    DataBank::Open().MoveAside(App::PlayerKey());
  } catch (const std::exception& e) {
    // Starting over would write where the damaged file still is.
    Log::Error(std::string("BtnRecover.OnClickNewGameOk: ") + e.what());
    start.ShowTrouble(BtnLoadData::Trouble::RecoveryFailed);
    return;
  }
  // On failure StartNewGame has already dropped the new record and shown the trouble.
  if (!start.StartNewGame()) return;
  start.GoToRaising(true);
}

// ShowTrouble hides the confirmation and brings the choices back. RecoveryTrouble still holds
// CannotRead or Missing even after a RecoveryFailed, which is not recorded there.
void BtnRecover::OnClickNewGameCancel() { Start().ShowTrouble(Start().RecoveryTrouble()); }

KELBO_BEHAVIOUR(BtnRecover);
KELBO_HANDLER(BtnRecover, OnClickRestore);
KELBO_HANDLER(BtnRecover, OnClickNewGame);
KELBO_HANDLER(BtnRecover, OnClickNewGameOk);
KELBO_HANDLER(BtnRecover, OnClickNewGameCancel);

}  // namespace kelbo
