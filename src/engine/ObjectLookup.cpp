/*
 * Walks the scenes in list order to turn names into objects, leaving out a scene that is
 * unloading. AllObjects and Collect gather the flat list that FindActive and ImagesInUse scan,
 * while Find asks FindInScene scene by scene and stops at the first match.
 */
#include "engine/ObjectLookup.h"

namespace kelbo {

std::vector<GameObject*> ObjectLookup::AllObjects(const Scenes& scenes) {
  std::vector<GameObject*> out;
  Collect(scenes, out);
  return out;
}

void ObjectLookup::Collect(const Scenes& scenes, std::vector<GameObject*>& out) {
  out.clear();
  for (auto& s : scenes)
    if (!s->unloading) s->AppendObjects(out);
}

GameObject* ObjectLookup::FindInScene(const Scene* scene, const std::string& nameOrPath) {
  if (!scene || scene->unloading) return nullptr;
  size_t slash = nameOrPath.find('/');
  std::string first = nameOrPath.substr(0, slash);
  // For "a/b/c" this looks for "a" and hands "b/c" to FindChild; an "a" without that descendant is
  // passed over and the next "a" is tried.
  for (auto* o : scene->AllObjects()) {
    if (o->name() != first) continue;
    if (slash == std::string::npos) return o;
    if (auto* f = o->FindChild(nameOrPath.substr(slash + 1))) return f;
  }
  return nullptr;
}

GameObject* ObjectLookup::Find(const Scenes& scenes, const std::string& nameOrPath) {
  for (auto& s : scenes)
    if (GameObject* o = FindInScene(s.get(), nameOrPath)) return o;
  return nullptr;
}

GameObject* ObjectLookup::FindActive(const Scenes& scenes, const std::string& name) {
  for (auto* o : AllObjects(scenes))
    if (o->name() == name && o->ActiveInHierarchy()) return o;
  return nullptr;
}

std::set<std::string> ObjectLookup::ImagesInUse(const Scenes& scenes) {
  std::set<std::string> used;
  // Activity is not checked here, so pictures of inactive objects count as in use.
  for (auto* o : AllObjects(scenes)) {
    if (o->sprite && !o->sprite->image.empty()) used.insert(o->sprite->image);
    if (o->particles && !o->particles->image.empty()) used.insert(o->particles->image);
  }
  return used;
}

}  // namespace kelbo
