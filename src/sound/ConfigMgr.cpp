#include "sound/ConfigMgr.h"

#include <stdexcept>
#include <string>

#include "core/App.h"
#include "core/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "sound/Sound.h"
#include "sound/SoundSettings.h"

namespace kelbo {

KELBO_BEHAVIOUR(ConfigMgr);

ObjectRef ConfigMgr::IconCheckSe;
ObjectRef ConfigMgr::IconCheckBgm;
int ConfigMgr::isBgmActive = 1;
int ConfigMgr::isSeActive = 1;

namespace {

PlayerData& Record() {
  PlayerData* data = App::getPlayerData();
  if (!data) throw std::logic_error("settings: no player record loaded");
  return *data;
}

GameObject& Required(const ObjectRef& ref, const char* name) {
  GameObject* o = ref.get();
  if (!o) throw std::runtime_error(std::string("missing screen object ") + name);
  return *o;
}

GameObject& ScreenText(const char* name) {
  GameObject* o = Engine::Get().Find(name);
  if (!o) throw std::runtime_error(std::string("missing screen object ") + name);
  return *o;
}

int Flipped(int setting) { return setting != 1 ? 1 : 0; }

}  // namespace

void ConfigMgr::ResetForTests() {
  IconCheckSe = ObjectRef();
  IconCheckBgm = ObjectRef();
  isBgmActive = 1;
  isSeActive = 1;
}

void ConfigMgr::Start() {
  App::isSceneMove = false;
  IconCheckSe = Engine::Get().Find("IconCheckSe");
  IconCheckBgm = Engine::Get().Find("IconCheckBgm");
  ViewSetSe();
  ViewSetBgm();
  ViewSetData();
}

void ConfigMgr::SetView() {
  ViewSetSe();
  ViewSetBgm();
  ViewSetData();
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
  ScreenText("TextConfigSe").SetText(on ? "ON" : "OFF");
  Required(IconCheckSe, "IconCheckSe").SetActive(on);
}

void ConfigMgr::ViewSetBgm() {
  isBgmActive = Record().configBgm;
  // "bgm" can start only once the flag is up again.
  ApplySoundSettings(Record());
  const bool on = isBgmActive == 1;
  if (on) Sound::PlayBgm("bgm");
  ScreenText("TextConfigBgm").SetText(on ? "ON" : "OFF");
  Required(IconCheckBgm, "IconCheckBgm").SetActive(on);
}

void ConfigMgr::ViewSetData() { ScreenText("TextConfigData").SetText(std::to_string(App::saveDataId)); }

}  // namespace kelbo
