/*
 * Registers the music and effect keys with Sound when the object wakes, then clears App's
 * scene-move flag at its start.
 */
#include "shell/TopMgr.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(TopMgr);

void TopMgr::Awake() {
  Sound::LoadBgm("bgm", "bgm_home");
  Sound::LoadBgm("bgmNone", "bgm_none");
  Sound::LoadSe("key1", "snd_hit1");
  Sound::LoadSe("hit", "snd_hit1");
  Sound::LoadSe("up", "se_up");
}

void TopMgr::Start() { App::isSceneMove = false; }

}  // namespace kelbo
