/*
 * Owns a scene's root objects and, through them, the whole tree. Ownership moves in and out by
 * unique_ptr, while searches and listings hand out plain pointers.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace kelbo {

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  obj->parent_ = nullptr;
  // The whole subtree must point at this scene, not just its root.
  obj->SetSceneRecursive(this);
  roots_.push_back(std::move(obj));
  return roots_.back().get();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  // Moved out first, because erasing the entry would otherwise destroy the object.
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

GameObject* Scene::Find(const std::string& nameOrPath, Match match) const {
  return unloading ? nullptr : FindPath(roots_, nameOrPath, match);
}

namespace {
void Collect(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (auto& c : o->children()) Collect(c.get(), out);
}
}  // namespace

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  AppendObjects(out);
  return out;
}

void Scene::AppendObjects(std::vector<GameObject*>& out) const {
  for (auto& r : roots_) Collect(r.get(), out);
}

}  // namespace kelbo
