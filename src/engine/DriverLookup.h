#pragma once
// How the scripted driver and the test worlds name and describe an object, so
// that a test presses and reads exactly what a driver script would.
#include <string>

namespace kelbo {

class Engine;
class GameObject;

class DriverLookup {
 public:
  // The first match of SceneStack::Find; for a plain name whose first match is
  // hidden, the first shown object of that name instead, when a scene holds
  // one (several scenes use the same button names). None when nothing matches.
  static GameObject* Find(const Engine& e, const std::string& nameOrPath);
  // The driver's press: through the input queue, handed over at once (where
  // a player's tap between two frames would run). False, with the reason,
  // when the button would not take a press now.
  static bool Press(Engine& e, GameObject* o, std::string* whyNot = nullptr);
  // The driver's "show" line: one JSON object with the name, whether it is
  // shown, its text, image, colour, world position and scale.
  static std::string Show(const GameObject& o);
};

}  // namespace kelbo
