/*
 * Opens the transfer overlay on a click, with a sound, unless the App click check refuses or a
 * scene change runs.
 */
#include "transfer/BtnTransfer.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"
#include "transfer/TransferMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnTransfer);
KELBO_HANDLER(BtnTransfer, OnClick);

void BtnTransfer::OnClick() {
  if (!App::OnClickcheck(false) || SceneChangeRunning()) return;
  Sound::PlaySe("key1", 0);
  TransferMgr::Open();
}

}  // namespace kelbo
