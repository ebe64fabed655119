#pragma once
// The logo: fades in, holds, fades out, then the title.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class SplashTween : public Behaviour {
 public:
  GameObject* fadeImage = nullptr;
  void Start() override;
  void Callback1();
  void Callback2();
};

}  // namespace kelbo
