#pragma once
// A label that fades in, stays, fades out and stays hidden, stepped once per
// frame: `fadeSpeed` is alpha per frame and `showTime` counts down by
// `fadeSpeed` per frame, so the pace follows the frame rate.
#include "engine/Behaviour.h"
#include "engine/Types.h"

namespace kelbo {

class TweenFadeInOutText : public Behaviour {
 public:
  Color textColor;       // the label's colour with the alpha being faded
  int faidCount = 0;     // 0 fading in, 1 shown, 2 fading out, 3 done
  float showTime = 0.f;  // layout value
  float fadeSpeed = 0.f; // layout value

  void Configure(const LayoutValues& values) override;
  void Start() override;
  void Update() override;
};

}  // namespace kelbo
