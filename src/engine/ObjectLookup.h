#pragma once
// Finding objects among the loaded scenes by name, as the scripted driver and
// the engine's own parts do. A scene being unloaded is skipped everywhere.
// (Behaviours find the objects of their layout through SceneReferences.)
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace kelbo {

class ObjectLookup {
 public:
  using Scenes = std::vector<std::unique_ptr<Scene>>;
  // Every object, in drawing order.
  static std::vector<GameObject*> AllObjects(const Scenes& scenes);
  // The same into a list kept by the caller, so a frame allocates nothing.
  static void Collect(const Scenes& scenes, std::vector<GameObject*>& out);
  // "name" finds the first object of that name (active or not); "a/b/c" finds
  // "a" anywhere, then walks down its descendants.
  static GameObject* Find(const Scenes& scenes, const std::string& nameOrPath);
  // The same within one scene (none when it is being unloaded).
  static GameObject* FindInScene(const Scene* scene, const std::string& nameOrPath);
  static GameObject* FindActive(const Scenes& scenes, const std::string& name);
  // Pictures of sprites and particle bursts.
  static std::set<std::string> ImagesInUse(const Scenes& scenes);
};

}  // namespace kelbo
