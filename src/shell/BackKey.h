#pragma once
// Esc on a desktop: press the button that closes the topmost overlay, or the
// current screen's own back button, exactly as a tap on it would (its handler
// asks the input gate as usual). A story or an advert on top takes no Esc.
namespace kelbo {

class Engine;

class BackKey {
 public:
  // False when Esc does nothing here, or the button would not take a press.
  static bool Press(Engine& e);
};

}  // namespace kelbo
