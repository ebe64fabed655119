#pragma once
// The tap count labels catch up with a new count over the following frames.
// The three animators (total, left, right) differ only in the counter they
// start from and the label they write.
#include "engine/Behaviour.h"

namespace kelbo {

class TextCountAnimCore : public Behaviour {
 public:
  int showTapCount = 0;     // the count the label is heading for
  int TmpShowTapCount = 0;  // the count the label shows now
  float addNum = 0.f;       // step per frame

  void UpdateTapCount(int _tapCount);
  // At rest once the label shows the count it was heading for.
  double NextChange() const override { return TmpShowTapCount == showTapCount ? kOnChange : kEveryStep; }

 protected:
  // One frame: step towards the target and hand the shown count to `write`.
  void StepTowards(void (*write)(int));
};

class KelboUpdataTextCountAnim : public TextCountAnimCore {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace kelbo
