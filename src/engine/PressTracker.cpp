/*
 * Follows each pointer from landing to release and decides which button it presses. Down records
 * the pointer and either presses at once, for a button with onDown, or keeps the button in held_;
 * Move drops that hold on a drag, and Up presses if it still stands. Only the primary pointer can
 * hold a button, so one held_ is enough.
 */
#include "engine/PressTracker.h"
#include "engine/Redraw.h"

#include <algorithm>
#include <cmath>

#include "engine/Buttons.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {

namespace {
bool Beyond(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) > PressTracker::kDragThreshold; }
}  // namespace

const PressTracker::Pointer* PressTracker::Find(int64_t pointer) const {
  for (const auto& p : pointers_)
    if (p.id == pointer) return &p;
  return nullptr;
}

bool PressTracker::IsPrimary(int64_t pointer) const {
  const Pointer* p = Find(pointer);
  return p && p->primary;
}

bool PressTracker::Down(Engine& e, int64_t pointer, Vec2 at, bool mayPress) {
  // The same pointer down again means its release never reached us.
  Forget(pointer);
  // A pointer is primary if no other tracked one is as it lands. When the primary lifts, those
  // still down are not promoted, but the next to land becomes primary.
  const bool primary = std::none_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.primary; });
  pointers_.push_back({pointer, at, primary});
  GameObject* b = mayPress ? e.ButtonAt(at.x, at.y) : nullptr;
  if (!b || !Registry::Get().PressAllowed(*b)) return primary;  // on nothing, or refused as it lands
  if (b->button->onDown) {
    Buttons::Press(b);
  } else if (primary) {
    held_ = b;
    // A veil without a handler swallows the press but does not look pressed.
    b->button->held = !b->button->handler.empty();
    Redraw::Mark();
  }
  return primary;
}

void PressTracker::Move(int64_t pointer, Vec2 at) {
  const Pointer* p = Find(pointer);
  if (!p || !p->primary || !held_) return;
  if (Beyond(at, p->start)) Release();  // a drag: it scrolls instead
}

void PressTracker::Up(Engine& e, int64_t pointer, Vec2 at) {
  const Pointer* p = Find(pointer);
  if (!p) return;
  // Copied out first, since Forget erases the entry p points to and, for the primary, empties
  // held_.
  const bool primary = p->primary;
  const Vec2 start = p->start;
  GameObject* b = primary ? held_.get() : nullptr;
  Forget(pointer);
  // The release must land on the same button, within the threshold of the start, and still be
  // allowed; the press comes last, with the pointer already forgotten.
  if (b && !Beyond(at, start) && e.ButtonAt(at.x, at.y) == b && Registry::Get().PressAllowed(*b)) Buttons::Press(b);
}

void PressTracker::Cancel(int64_t pointer) { Forget(pointer); }

void PressTracker::CancelAll() {
  Release();
  pointers_.clear();
}

void PressTracker::Forget(int64_t pointer) {
  const Pointer* p = Find(pointer);
  if (!p) return;
  if (p->primary) Release();
  std::erase_if(pointers_, [pointer](const Pointer& q) { return q.id == pointer; });
}

void PressTracker::Release() {
  if (GameObject* b = held_.get())
    if (b->button && b->button->held) {
      b->button->held = false;
      Redraw::Mark();
    }
  held_ = ObjectRef();
}

}  // namespace kelbo
