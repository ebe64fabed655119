/*
 * Turns the record's two settings into App's sound switches; only the value 1 counts as on.
 */
#include "sound/SoundSettings.h"

#include "core/App.h"
#include "core/PlayerData.h"
#include "sound/Sound.h"

namespace kelbo {

void ApplySoundSettings(const PlayerData& record) {
  App::isActiveSe = record.configSe == 1;
  if (record.configBgm == 1) {
    App::isActiveBgm = true;
  } else {
    Sound::PlayBgm("bgmNone");
    App::isActiveBgm = false;
  }
}

}  // namespace kelbo
