/*
 * Sends a press of the menu's records button to the RECORDS scene.
 */
#include "collection/BtnRecords.h"

#include "engine/Registry.h"
#include "shell/SceneFlow.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnRecords);
KELBO_HANDLER(BtnRecords, OnClick);

void BtnRecords::OnClick() { NavigateByButton(true, "RECORDS"); }

}  // namespace kelbo
