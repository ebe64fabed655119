#pragma once
// Slide in from the marker "AnimPointRightIn": after `delayTime` the picture
// appears at the marker's x and glides back to its own x in 1 s; an optional
// message object is shown 0.8 s after the screen started.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class TweenAnimRightIn : public Behaviour {
 public:
  float baseX = 0.f;           // the picture's world x when the screen started
  ObjectRef AnimPointRightIn;  // the marker
  ObjectRef MesTexObjt;        // layout value (an object name), may be empty
  float delayTime = 0.f;       // layout value

  void Configure(const LayoutValues& values) override;
  void Start() override;
  void AnimRightIn();
  void ShowMes();

 private:
  std::string mesTexName_;
};

}  // namespace kelbo
