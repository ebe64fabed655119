/*
 * Shows the settings and flips the two sound switches. A flip changes the player record, saves it
 * and refreshes its view, which reads the record back, applies it through ApplySoundSettings and
 * sets label and icon. Configure has to declare the references before a view runs, since the views
 * use them unchecked.
 */
#include "sound/ConfigMgr.h"

#include <stdexcept>
#include <string>

#include "core/App.h"
#include "core/PlayerData.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "sound/Sound.h"
#include "shell/Options.h"
#include "sound/SoundSettings.h"

namespace kelbo {

KELBO_BEHAVIOUR(ConfigMgr);

KELBO_CLASS_STATE(ConfigMgr);

namespace {

// Throws rather than hand out a null record, so a switch stops before it changes or saves
// anything.
PlayerData& Record() {
  PlayerData* data = App::getPlayerData();
  if (!data) throw std::logic_error("settings: no player record loaded");
  return *data;
}

// Only 1 means on, as in the views: 1 flips to 0, while 0 or a stray 2 flips to 1.
int Flipped(int setting) { return setting != 1 ? 1 : 0; }

}  // namespace

void ConfigMgr::Configure(const LayoutValues&) {
  DeclareRef(IconCheckSe, "IconCheckSe");
  DeclareRef(IconCheckBgm, "IconCheckBgm");
  DeclareRef(textSe_, "TextConfigSe");
  DeclareRef(textBgm_, "TextConfigBgm");
  DeclareRef(textData_, "TextConfigData");
  DeclareRef(textTextSize_, "TextConfigTextSize");
  DeclareRef(textTextSpeed_, "TextConfigTextSpeed");
  DeclareRef(textReduceMotion_, "TextConfigReduceMotion");
}

void ConfigMgr::Start() {
  App::isSceneMove = false;
  SetView();
}

void ConfigMgr::SetView() {
  ViewSetSe();
  ViewSetBgm();
  ViewSetData();
  ViewSetOptions();
}

void ConfigMgr::DateUpdateBgm() {
  PlayerData& data = Record();
  data.configBgm = Flipped(data.configBgm);
  App::saveData();
  ViewSetBgm();
}

void ConfigMgr::DateUpdateSe() {
  PlayerData& data = Record();
  data.configSe = Flipped(data.configSe);
  App::saveData();
  ViewSetSe();
}

void ConfigMgr::ViewSetSe() {
  isSeActive = Record().configSe;
  const bool on = isSeActive == 1;
  ApplySoundSettings(Record());
  textSe_->SetText(on ? "ON" : "OFF");
  IconCheckSe->SetActive(on);
}

void ConfigMgr::ViewSetBgm() {
  isBgmActive = Record().configBgm;
  // "bgm" can start only once the flag is up again.
  ApplySoundSettings(Record());
  const bool on = isBgmActive == 1;
  if (on) Sound::PlayBgm("bgm");
  textBgm_->SetText(on ? "ON" : "OFF");
  IconCheckBgm->SetActive(on);
}

void ConfigMgr::ViewSetData() { textData_->SetText(std::to_string(App::saveDataId)); }

}  // namespace kelbo

namespace kelbo {

void ConfigMgr::ViewSetOptions() {
  const Options::Values& o = Options::Get();
  // The option values index these arrays directly, so the order must match: a textSpeed of 2 shows
  // the third label. A choice added to Options needs its label here, or the read runs past the
  // end.
  static constexpr const char* kSize[] = {"ふつう", "おおきい"};
  static constexpr const char* kSpeed[] = {"ふつう", "はやい", "すぐ"};
  textTextSize_->SetText(kSize[static_cast<int>(o.textSize)]);
  textTextSpeed_->SetText(kSpeed[static_cast<int>(o.textSpeed)]);
  textReduceMotion_->SetText(o.reduceMotion ? "ON" : "OFF");
}

}  // namespace kelbo
