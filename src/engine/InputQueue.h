#pragma once
// Pointer events as the window reports them, already in stage units, held
// until the next fixed step hands them to the game. So a press runs its
// handler inside the step whose tap flag it raises, however many steps a
// drawn frame runs (none on a fast display, several after a stall).
#include <cstdint>
#include <vector>

#include "engine/Types.h"

namespace kelbo {

struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel, Scroll } kind;
  int64_t pointer = 0;
  Vec2 at;
  float scroll = 0.f;        // Move and Scroll: stage units the content moves up
  bool primaryOnly = false;  // Move: only when this pointer is the primary one
};

class InputQueue {
 public:
  void Push(const InputEvent& e) { events_.push_back(e); }
  bool Empty() const { return events_.empty(); }
  // The events so far, oldest first; the queue is empty afterwards.
  std::vector<InputEvent> Take() {
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
  }

 private:
  std::vector<InputEvent> events_;
};

}  // namespace kelbo
