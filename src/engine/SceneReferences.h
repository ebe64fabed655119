#pragma once
// Where the objects of a layout find each other. When a scene is created the
// engine fills every declared reference of its behaviours and checks every
// button's target and handler, all before the first Awake; whatever is not
// there is written to the log, one line each, and kept on the scene.
//
// The rule for every look-up by path ("name" or "a/b/c"): the looking
// object's own scene first, then the persistent scene; a scene being
// unloaded is never searched.
#include <string>
#include <vector>

namespace kelbo {

class Behaviour;
class GameObject;
class ObjectRef;
class Scene;

class SceneReferences {
 public:
  static GameObject* Find(const GameObject* from, const std::string& path);
  // Fills the declared references of every behaviour of the scene and checks
  // its buttons; the faults are logged and added to scene.unresolved.
  static void Resolve(Scene& scene);
  // The same for one behaviour (one added to a scene already running).
  static void Resolve(Behaviour& b, std::vector<std::string>* faults);
  // The object whose behaviour handles a press of this button (its "target",
  // else the button's own object); none when it is not there.
  static GameObject* ButtonTarget(const GameObject& button);
};

}  // namespace kelbo
