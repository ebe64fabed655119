#pragma once
// One fade of a sprite: in over 2 s after a short pause, then out again (3.7 s in all).
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class TweenFadeInOut : public Behaviour {
 public:
  ObjectRef fadeImage;  // the object whose sprite fades (this one)

  void Start() override;
};

}  // namespace kelbo
