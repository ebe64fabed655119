#pragma once
// Where a press becomes a handler call, and what a point on the stage hits.
// PressTracker decides when a pointer presses a button (Engine hands it the
// queued input inside the step); Press then runs the button's handler on the
// behaviour of its target. Buttons and scroll lists are hit the same way:
// later scenes and later objects draw on top, and the topmost one wins.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneStack.h"

namespace kelbo {

class LoopScrollRect;

class Buttons {
 public:
  // Where this button takes presses: its own size, or its picture's.
  static StageRect HitArea(const GameObject& button);
  // The topmost active, interactable button at a stage point; none if none.
  static GameObject* At(const SceneStack& scenes, Vec2 at);
  // The topmost active scroll list whose view holds the point, unless a
  // button drawn above it (a veil, another overlay) covers the point; the
  // list's own cells do not count as covering it.
  static LoopScrollRect* ListAt(const SceneStack& scenes, Vec2 at);
  // Whether the button would take a press now; the reason if not.
  static bool Pressable(const GameObject* obj, std::string* whyNot = nullptr);
  // Runs the handler of this button as a real press would: "Type.Method" on
  // the Type behaviour of the button's target (its own object unless the
  // layout names one). False, with the reason, if the object has no button
  // or it is hidden or not interactable; an error in the handler is logged.
  static bool Press(GameObject* obj, std::string* whyNot = nullptr);
};

}  // namespace kelbo
