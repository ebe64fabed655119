#pragma once
// The play-guide screen. In tutorial mode each opening also records the egg
// in the collection book.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

// PlayGuideMgr's class-wide state with its start values (a reset puts them back).
struct PlayGuideMgrState {
  ObjectRef ButtonHome;
  bool isTuto = false;
};

class PlayGuideMgr : public Behaviour {
 public:
  using State = PlayGuideMgrState;
  static inline State state;
  static inline ObjectRef& ButtonHome = state.ButtonHome;
  static inline bool& isTuto = state.isTuto;

  void Configure(const LayoutValues& v) override;
  void Start() override;
};

}  // namespace kelbo
