#include "help/PlayGuideMgr.h"

#include "core/App.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(PlayGuideMgr);

ObjectRef PlayGuideMgr::ButtonHome;
bool PlayGuideMgr::isTuto = false;

void PlayGuideMgr::ResetForTests() {
  ButtonHome = ObjectRef();
  isTuto = false;
}

void PlayGuideMgr::Start() {
  App::isSceneMove = false;
  Sound::PlayBgm("bgm");
  ButtonHome = Engine::Get().Find("ButtonHome");
  if (isTuto) App::UpdateBookList(1);
}

}  // namespace kelbo
