/*
 * Starts the guide screen: clears the scene-move flag, starts the music and, if the opening button
 * left isTuto set, updates the book list.
 */
#include "help/PlayGuideMgr.h"

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(PlayGuideMgr);

KELBO_CLASS_STATE(PlayGuideMgr);

void PlayGuideMgr::Configure(const LayoutValues&) { DeclareRef(ButtonHome, "ButtonHome"); }

void PlayGuideMgr::Start() {
  App::isSceneMove = false;
  Sound::PlayBgm("bgm");
  if (isTuto) App::UpdateBookList(1);
}

}  // namespace kelbo
