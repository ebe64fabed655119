#pragma once
// Turns pointer downs, moves and ups into button presses. Every pointer is
// tracked on its own. The first pointer down while no other is the primary
// one is the primary press; it alone holds a button and counts as a pointer
// press. A button marked onDown (a hand) fires as any pointer lands on it,
// whatever other pointer is down, so two thumbs each count. Any other button
// is held by the primary pointer (drawn pressed) and fires when it is
// released inside it, unless the pointer first moved beyond the drag
// threshold: then the press is cancelled and the move scrolls instead.
// A press belongs to the topmost button where the pointer lands (a veil
// without a handler swallows it), and the game's press gate is asked both
// when it lands and when it fires.
// A pointer whose release never comes is forgotten on a cancel, when every
// pointer is cancelled (focus lost), or when it lands again.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Types.h"

namespace kelbo {

class Engine;

class PressTracker {
 public:
  static constexpr float kDragThreshold = 12.f;  // stage units

  // True when this pointer became the primary press. With mayPress false
  // it presses nothing (it only stopped a coasting list).
  bool Down(Engine& e, int64_t pointer, Vec2 at, bool mayPress = true);
  void Move(int64_t pointer, Vec2 at);
  void Up(Engine& e, int64_t pointer, Vec2 at);
  // The pointer is dropped without firing (its release will not come).
  void Cancel(int64_t pointer);
  void CancelAll();

  bool IsPrimary(int64_t pointer) const;
  int PointersDown() const { return static_cast<int>(pointers_.size()); }

 private:
  struct Pointer {
    int64_t id = 0;
    Vec2 start;
    bool primary = false;
  };
  const Pointer* Find(int64_t pointer) const;
  void Forget(int64_t pointer);
  void Release();
  std::vector<Pointer> pointers_;
  ObjectRef held_;  // the primary pointer's button
};

}  // namespace kelbo
