#pragma once
// Every input the game takes, as one kind of event: pointers (mouse, fingers)
// and wheel turns in stage units, the back key, other keys and pad buttons,
// and the scripted driver's "press this object" and "tap". Events wait here
// until the next fixed step hands them over, oldest first, before anything
// else runs; so a press runs its handler inside the step whose tap flag it
// raises, and two inputs of one poll are taken in the order they came.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Types.h"

namespace kelbo {

// Keys as the game means them, whatever device sent them.
enum class InputKey : int {
  Other = 0,
  Back,     // Esc, the phone's back gesture or button
  Confirm,  // Enter, Space
  Up,
  Down,
  Left,
  Right,
  Next,       // Tab
  Previous,   // Shift+Tab
  Menu,       // a pad's Start
  HandLeft,   // a pad's shoulder buttons
  HandRight,
};

struct InputEvent {
  enum class Kind {
    Down,       // a pointer lands
    Move,       // a pointer moves (scroll: how far the content follows it)
    Up,         // a pointer is lifted
    Cancel,     // a pointer is gone without a release
    CancelAll,  // every pointer is gone (focus lost, page hidden)
    Scroll,     // a wheel turn at a point
    Key,        // a key (key, down); InputKey::Back is the back key
    Pad,        // a pad button (key, code, down) or axis (code, value)
    PressObject,  // a press on this object's button, as a tap on it would
    Tap,          // a press that lands on no button (advances a story)
  } kind;
  int64_t pointer = 0;
  Vec2 at{};
  float scroll = 0.f;        // Move and Scroll: stage units the content moves up
  bool primaryOnly = false;  // Move: only when this pointer is the primary one
  InputKey key = InputKey::Other;
  int code = 0;       // Key: the device's own key code; Pad: button or axis number
  bool down = true;   // Key and Pad: pressed or released
  float value = 0.f;  // Pad: an axis, -1..1
  ObjectRef object{};  // PressObject

  static InputEvent Pointer(Kind k, int64_t pointer, Vec2 at, float scroll = 0.f) {
    InputEvent e{k};
    e.pointer = pointer;
    e.at = at;
    e.scroll = scroll;
    return e;
  }
  // Every pointer forgotten (focus lost, page hidden).
  static InputEvent CancelAll() { return InputEvent{Kind::CancelAll}; }
  static InputEvent KeyPress(InputKey key, int code = 0, bool down = true) {
    InputEvent e{Kind::Key};
    e.key = key;
    e.code = code;
    e.down = down;
    return e;
  }
  static InputEvent Back() { return KeyPress(InputKey::Back); }
  // A pad button (code: the device's button number) meaning key.
  static InputEvent PadPress(InputKey key, int code, bool down = true) {
    InputEvent e = KeyPress(key, code, down);
    e.kind = Kind::Pad;
    return e;
  }
  static InputEvent Press(GameObject* obj) {
    InputEvent e{Kind::PressObject};
    e.object = ObjectRef(obj);
    return e;
  }
};

class InputQueue {
 public:
  void Push(const InputEvent& e) { events_.push_back(e); }
  bool Empty() const { return events_.empty(); }
  // Taken events that must wait for the next step, ahead of newer ones.
  void PutBack(std::vector<InputEvent> events) {
    events.insert(events.end(), events_.begin(), events_.end());
    events_.swap(events);
  }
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
