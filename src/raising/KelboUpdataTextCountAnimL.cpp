/*
 * Runs the shared count-up for the left hand, with TapCountL as first target and SetTapCountL as
 * writer.
 */
#include "raising/KelboUpdataTextCountAnimL.h"

#include "engine/Registry.h"
#include "raising/KelboMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboUpdataTextCountAnimL);

void KelboUpdataTextCountAnimL::Start() { showTapCount = KelboMgr::TapCountL; }
void KelboUpdataTextCountAnimL::Update() { StepTowards(&KelboMgr::SetTapCountL); }

}  // namespace kelbo
