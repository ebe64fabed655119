/*
 * Fills one guide page cell: index 0 names the object PlayGuide0 but shows Images/ui/playGuide1,
 * as the pictures count from one. A sprite is created only if the picture object has none;
 * otherwise the existing one is reused.
 */
#include "help/ScrollIndexCallbackPlayGuide.h"

#include <stdexcept>
#include <string>

#include "help/PlayGuideMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(ScrollIndexCallbackPlayGuide);

void ScrollIndexCallbackPlayGuide::ScrollCellIndex(int index) {
  gameObject()->SetName("PlayGuide" + std::to_string(index));
  GameObject* img = gameObject()->FindInSubtree("playGuideImg");
  if (!img) throw std::runtime_error("play guide cell: no playGuideImg");
  if (!img->sprite) img->sprite.emplace();
  img->sprite->SetImage("Images/ui/playGuide" + std::to_string(index + 1));
  Log::Info("index:" + std::to_string(index));
  if (PlayGuideMgr::isTuto && index == 1) Log::Info("ボタン表示:");
}

}  // namespace kelbo
