/*
 * Plays the visible side of one tap from the pointers its caller gathered in a HandTapSide. All
 * five hand scripts are checked before anything plays, while an extra hand or the second burst is
 * checked only when its turn comes.
 */
#include "raising/HandTap.h"

#include <stdexcept>

#include "raising/TweenAnimZoomHand.h"

namespace kelbo {
namespace {
void Burst(GameObject* o, const std::string& screen, const char* what) {
  if (!o || !o->particles) throw std::runtime_error(screen + ": " + what + " is missing");
  o->particles->Play();
}
}  // namespace

void PlayHandTap(const HandTapSide& s, int effNum, int comboCount, const std::array<int, 4>& thresholds,
                 const std::string& screen) {
  for (auto* script : s.scripts)
    if (!script) throw std::runtime_error(screen + ": the hands were not found");
  Burst(s.burst1, screen, "the first particle burst");
  s.scripts[0]->KelboAnim(0.f, false);
  for (int k = 0; k < 4; ++k) {
    // With effNum 3, k = 0 and k = 1 pass and k = 2 ends the loop, so at most hands 2 and 3 join
    // in.
    if (effNum < k + 2) break;
    if (comboCount < thresholds[k]) continue;
    if (k == 2) Burst(s.burst2, screen, "the second particle burst");
    if (!s.extraHands[k]) throw std::runtime_error(screen + ": extra hand " + std::to_string(k + 2) + " is missing");
    s.extraHands[k]->SetActive(true);
    s.scripts[k + 1]->KelboAnim(s.delays[k], true);
  }
}

}  // namespace kelbo
