#pragma once
// Turns pointer downs, moves and ups into button presses. Only the first
// pointer down while none is held is the primary press; any other finger is
// ignored (it neither taps a button nor counts as a press). A button marked
// onDown fires as the pointer lands; any other button is held (drawn pressed)
// and fires when the pointer is released inside it, unless the pointer first
// moved beyond the drag threshold: then the press is cancelled and the move
// scrolls instead.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Types.h"

namespace kelbo {

class Engine;

class PressTracker {
 public:
  static constexpr float kDragThreshold = 12.f;  // stage units

  // A button fired runs its handler through the engine. Down is true when
  // this pointer became the primary press.
  // With mayPress false the pointer presses nothing (it stopped a list).
  bool Down(Engine& e, int64_t pointer, Vec2 at, bool mayPress = true);
  void Move(int64_t pointer, Vec2 at);
  void Up(Engine& e, int64_t pointer, Vec2 at);
  // The press is dropped without firing (the window lost the pointer).
  void Cancel();

  bool IsPrimary(int64_t pointer) const { return active_ && pointer == pointer_; }
  bool Active() const { return active_; }
  GameObject* HeldButton() const { return held_.get(); }

 private:
  void Release();
  bool active_ = false;
  int64_t pointer_ = 0;
  Vec2 start_;
  ObjectRef held_;
};

}  // namespace kelbo
