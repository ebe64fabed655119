#pragma once
// One tap on a hand as both the raising screen and the information screen
// show it, and the frame-counted combo window of each hand. The two screens
// keep their own counters; the rules are the same.
#include <array>
#include <string>

#include "engine/GameObject.h"

namespace kelbo {

class TweenAnimZoomHand;

struct HandTapSide {
  std::array<TweenAnimZoomHand*, 5> scripts;  // hands 1..5
  std::array<GameObject*, 4> extraHands;     // hands 2..5
  GameObject* burst1;
  GameObject* burst2;
  std::array<float, 4> delays;  // extra hands 2..5
};

// The first burst, the main hand's hit, then the extra hands that the level
// and the combo allow: the level tests nest (a level too low for one hand
// rules out all later ones), the combo thresholds are tested one by one;
// hand 4 brings the second burst. A missing part is a layout fault (throws).
void PlayHandTap(const HandTapSide& side, int effNum, int comboCount, const std::array<int, 4>& thresholds,
                 const std::string& screen);

// A tap on a hand starts its combo or restarts its window.
inline void ComboTap(bool& isTapping, int& count, int& framesLeft, int window) {
  isTapping = true;
  count += 1;
  framesLeft = window;
}

// One frame of both windows: both count down first, then each side whose
// window ran out ends its combo.
inline void ComboFrame(bool& isTappingL, int& framesL, int& countL, bool& isTappingR, int& framesR, int& countR) {
  if (isTappingL) --framesL;
  if (isTappingR) --framesR;
  if (isTappingL && framesL <= 0) {
    countL = 0;
    isTappingL = false;
    framesL = 0;
  }
  if (isTappingR && framesR <= 0) {
    countR = 0;
    isTappingR = false;
    framesR = 0;
  }
}

}  // namespace kelbo
