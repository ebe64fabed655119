#pragma once
// The play-guide screen. In tutorial mode each opening also records the egg
// in the collection book.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class PlayGuideMgr : public Behaviour {
 public:
  static ObjectRef ButtonHome;
  static bool isTuto;

  void Configure(const LayoutValues& v) override;
  void Start() override;
};

}  // namespace kelbo
