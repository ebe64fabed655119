#pragma once
// The notice that the last save failed: on the layer that survives every
// scene change, drawn over every screen while the failure lasts, gone with the
// next good save. It has no button, so taps go through to the screen below.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class SaveErrorNotice : public Behaviour {
 public:
  static constexpr const char* NOTICE_NAME = "SaveErrorNotice";
  static constexpr const char* TEXT = "セーブできませんでした。つぎの セーブで また ためします";

  void Awake() override;
  void Update() override;
  // The notice shows what the last save did; it changes only with a save.
  double NextChange() const override;

 private:
  ObjectRef notice_;
};

}  // namespace kelbo
