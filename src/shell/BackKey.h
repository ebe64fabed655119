#pragma once
// The back key (Esc, the phone's back): press the close that the player sees
// on top, or the current screen's own back button, exactly as a tap on it
// would (its handler asks the input gate as usual). A full-screen advert's
// own × takes it once shown; a story, or the reward's collect panel, takes no
// back. It arrives through the input queue, in order with the taps.
namespace kelbo {

class Engine;

class BackKey {
 public:
  // False when Esc does nothing here, or the button would not take a press.
  static bool Press(Engine& e);
};

}  // namespace kelbo
