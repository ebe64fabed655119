/*
 * Spreads a rise in a tap count over at most six steps: UpdateTapCount sets target and step size,
 * then Update calls StepTowards each frame.
 */
#include "raising/KelboUpdataTextCountAnim.h"

#include <cmath>

#include "engine/Registry.h"
#include "raising/KelboMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboUpdataTextCountAnim);

void TextCountAnimCore::UpdateTapCount(int _tapCount) {
  TmpShowTapCount = showTapCount;
  showTapCount = _tapCount;
  addNum = static_cast<float>(_tapCount - TmpShowTapCount) / 6.0f;
}

void TextCountAnimCore::StepTowards(void (*write)(int)) {
  if (TmpShowTapCount < showTapCount) {
    // Rounding up keeps small rises moving: 10 to 11 gives 1/6, which a bare cast would cut to 0.
    TmpShowTapCount += static_cast<int>(std::ceil(addNum));
    write(TmpShowTapCount);
  } else {
    showTapCount = TmpShowTapCount;
  }
}

void KelboUpdataTextCountAnim::Start() { showTapCount = KelboMgr::TapCount; }
void KelboUpdataTextCountAnim::Update() { StepTowards(&KelboMgr::SetTapCount); }

}  // namespace kelbo
