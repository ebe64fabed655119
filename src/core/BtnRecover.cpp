#include "core/BtnRecover.h"

#include <exception>
#include <string>

#include "core/App.h"
#include "core/BtnLoadData.h"
#include "core/DataBank.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace kelbo {

namespace {

void ShowConfirm() {
  Engine& e = Engine::Get();
  if (GameObject* o = e.Find("NewGameConfirm")) o->SetActive(true);
  if (GameObject* o = e.Find("ButtonNewGame")) o->SetActive(false);
  if (GameObject* o = e.Find("ButtonRestore")) o->SetActive(false);
}

BtnLoadData* StartButton() {
  GameObject* o = Engine::Get().Find("ButtonStart");
  return o ? o->Get<BtnLoadData>() : nullptr;
}

}  // namespace

void BtnRecover::OnClickRestore() {
  if (App::isSceneMove) return;
  try {
    if (!DataBank::Open().RestoreBackup<PlayerData>(App::PlayerKey())) {
      BtnLoadData::ShowTrouble(BtnLoadData::Trouble::CannotRead);
      return;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("BtnRecover.OnClickRestore: ") + e.what());
    BtnLoadData::ShowTrouble(BtnLoadData::Trouble::CannotWrite);
    return;
  }
  BtnLoadData::GoToRaising(false);
}

void BtnRecover::OnClickNewGame() {
  if (App::isSceneMove) return;
  ShowConfirm();
}

void BtnRecover::OnClickNewGameOk() {
  if (App::isSceneMove) return;
  try {
    DataBank::Open().MoveAside(App::PlayerKey());
  } catch (const std::exception& e) {
    // Starting over would write where the damaged file still is.
    Log::Error(std::string("BtnRecover.OnClickNewGameOk: ") + e.what());
    BtnLoadData::ShowTrouble(BtnLoadData::Trouble::CannotWrite);
    return;
  }
  BtnLoadData local;
  BtnLoadData* start = StartButton();
  if (!(start ? start : &local)->StartNewGame()) return;
  BtnLoadData::GoToRaising(true);
}

void BtnRecover::OnClickNewGameCancel() { BtnLoadData::ShowTrouble(BtnLoadData::Trouble::CannotRead); }

KELBO_BEHAVIOUR(BtnRecover);
KELBO_HANDLER(BtnRecover, OnClickRestore);
KELBO_HANDLER(BtnRecover, OnClickNewGame);
KELBO_HANDLER(BtnRecover, OnClickNewGameOk);
KELBO_HANDLER(BtnRecover, OnClickNewGameCancel);

}  // namespace kelbo
