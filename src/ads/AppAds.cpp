// The advert call of App.
#include <string>

#include "core/App.h"
#include "engine/Log.h"

namespace kelbo {

// Only reports: the game's one reward is the rebirth granted by the reward overlay.
void App::GetRewardMove(int itemId, int /*itemNum*/) {
  if (itemId > 0) Log::Info(std::to_string(itemId) + ":動画リワード報酬付与完了");
}

}  // namespace kelbo
