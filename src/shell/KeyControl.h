#pragma once
// The keyboard's (and a pad's) way through the game, on the same input queue
// as touches: the hand keys tap the raising screen's hands, the arrows and
// Tab move a focus ring over the buttons of the topmost screen or overlay in
// reading order, and Confirm presses the focused button or, with none, taps
// like a finger (a story line advances). A press goes through the button's
// own gates exactly as a tap on it would. The ring shows from the first key
// and hides on the next touch or click. A pad's buttons mean the same keys
// (A: Enter, the d-pad: the arrows), its shoulders tap the hands and its
// Start presses the screen's menu button.
#include <vector>

#include "engine/GameObject.h"
#include "engine/InputQueue.h"

namespace kelbo {

class Engine;

class KeyControl {
 public:
  // One key or pad event (Esc and B are the back key's, not handled here).
  static void Handle(const InputEvent& ev);
  // The buttons the ring moves over now, in reading order.
  static std::vector<GameObject*> FocusOrder(const Engine& e);
  static GameObject* Focused();
  static bool RingShown();
  static void Reset();
};

}  // namespace kelbo
