#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace kelbo {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* AddRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  // An object of this scene by "name" or "a/b/c" (FindPath's rule and
  // order); none when the scene is being unloaded.
  GameObject* Find(const std::string& nameOrPath, Match match = Match::Any) const;
  // Every object, depth-first in tree order.
  std::vector<GameObject*> AllObjects() const;
  void AppendObjects(std::vector<GameObject*>& out) const;  // the same, into a reused list
  // Asked to unload: counts as gone everywhere (SceneStack::Live) until its
  // objects are destroyed with the next frame.
  bool unloading = false;
  bool additive = false;  // loaded on top of the current full scene
  // References of its layout that were not there when it was created.
  std::vector<std::string> unresolved;

 private:
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace kelbo
