#include "engine/PressTracker.h"

#include <cmath>

#include "engine/Engine.h"

namespace kelbo {

namespace {
bool Beyond(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) > PressTracker::kDragThreshold; }
}  // namespace

bool PressTracker::Down(Engine& e, int64_t pointer, Vec2 at, bool mayPress) {
  // The same pointer down again means its release never reached us: start over.
  if (active_ && pointer != pointer_) return false;
  Release();
  active_ = true;
  pointer_ = pointer;
  start_ = at;
  GameObject* b = mayPress ? e.ButtonAt(at.x, at.y) : nullptr;
  if (!b) return true;
  if (b->button->onDown) {
    e.PressButton(b);
  } else {
    held_ = b;
    b->button->held = true;
  }
  return true;
}

void PressTracker::Move(int64_t pointer, Vec2 at) {
  if (!IsPrimary(pointer) || !held_) return;
  if (Beyond(at, start_)) Release();  // a drag: it scrolls instead
}

void PressTracker::Up(Engine& e, int64_t pointer, Vec2 at) {
  if (!IsPrimary(pointer)) return;
  GameObject* b = held_.get();
  Release();
  active_ = false;
  if (b && !Beyond(at, start_) && e.ButtonAt(at.x, at.y) == b) e.PressButton(b);
}

void PressTracker::Cancel() {
  Release();
  active_ = false;
}

void PressTracker::Release() {
  if (GameObject* b = held_.get())
    if (b->button) b->button->held = false;
  held_ = ObjectRef();
}

}  // namespace kelbo
