/*
 * Gives the shared stepping its right-hand ends: TapCountR is the first target, SetTapCountR
 * receives each stepped count.
 */
#include "raising/KelboUpdataTextCountAnimR.h"

#include "engine/Registry.h"
#include "raising/KelboMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboUpdataTextCountAnimR);

void KelboUpdataTextCountAnimR::Start() { showTapCount = KelboMgr::TapCountR; }
void KelboUpdataTextCountAnimR::Update() { StepTowards(&KelboMgr::SetTapCountR); }

}  // namespace kelbo
