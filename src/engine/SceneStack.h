#pragma once
// The loaded scenes in drawing order: the persistent scene (objects that
// survive every full change) first, the current full scene, then overlays.
// Changes are asked for at any time and carried out by the engine between
// frames (it runs the objects' creation and destruction steps); an overlay
// asked to unload counts as gone from that moment on.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace kelbo {

class SceneStack {
 public:
  using Scenes = std::vector<std::unique_ptr<Scene>>;
  static constexpr const char* kPersistentName = "DontDestroyOnLoad";

  struct Request {
    enum Kind { Single, Additive, Unload, DestroyObject } kind;
    std::string name;
    ObjectRef object;
  };
  void Ask(Request r);
  bool HasRequests() const { return !requests_.empty(); }
  bool HasFullLoadRequest() const;
  std::vector<Request> TakeRequests();

  const Scenes& all() const { return scenes_; }
  Scene* Persistent();  // made when first needed
  const Scene* PersistentIfAny() const;
  void MoveToPersistent(GameObject* obj);  // with its whole tree

  // A full scene replaces every scene but the persistent one: these, once
  // their objects are destroyed, are dropped by Push.
  std::vector<Scene*> Replaced() const;
  Scene* Push(std::unique_ptr<Scene> scene);
  // The overlays of this name (to destroy), then dropped once emptied.
  std::vector<Scene*> Overlays(const std::string& name) const;
  void DropEmptyOverlays(const std::string& name);
  Scenes TakeAll();  // a world torn down

  const std::string& ActiveName() const { return active_; }
  std::vector<std::string> OverlayNames() const;
  bool IsLoaded(const std::string& name) const;

 private:
  Scenes scenes_;
  std::vector<Request> requests_;
  std::string active_;
};

}  // namespace kelbo
