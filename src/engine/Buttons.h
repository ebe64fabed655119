#pragma once
// Where a press becomes a handler call. PressTracker decides when a pointer
// presses a button (Engine hands it the window's input inside the step);
// Press then runs the button's handler on the behaviour of its target.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace kelbo {

class Buttons {
 public:
  using Scenes = std::vector<std::unique_ptr<Scene>>;
  // The topmost active, interactable button at a stage point; none if none.
  static GameObject* At(const Scenes& scenes, Vec2 at);
  // Runs the handler of this button as a real press would: "Type.Method" on
  // the Type behaviour of the button's target (its own object unless the
  // layout names one). False, with the reason, if the object has no button
  // or it is hidden or not interactable; an error in the handler is logged.
  static bool Press(GameObject* obj, std::string* whyNot = nullptr);
};

}  // namespace kelbo
