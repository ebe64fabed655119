/*
 * Owns the scenes and the queue of changes asked for. Asking alters no scene except to mark
 * overlays as unloading; the engine later takes the queue and works through the private methods.
 * Vector order is drawing order, so look-ups for one topmost scene walk from the back, while the
 * other public ones go through Live(). Scene pointers handed out are borrowed and end when Push,
 * DropEmptyOverlays or TakeAll lets the scene go.
 */
#include "engine/SceneStack.h"

#include <algorithm>

namespace kelbo {

void SceneStack::Ask(Request r) {
  // Marks every overlay of that name at once; a full scene sharing the name is left alone.
  if (r.kind == Request::Unload)
    for (auto& s : scenes_)
      if (s->name() == r.name && s->additive) s->unloading = true;
  requests_.push_back(std::move(r));
}

bool SceneStack::HasFullLoadRequest() const {
  return std::any_of(requests_.begin(), requests_.end(), [](const Request& r) { return r.kind == Request::Single; });
}

std::vector<SceneStack::Request> SceneStack::TakeRequests() {
  std::vector<Request> out;
  // The swap empties the queue, so a request made while these are carried out waits for the next
  // take.
  out.swap(requests_);
  return out;
}

Scene* SceneStack::Persistent() {
  for (auto& s : scenes_)
    if (s->name() == kPersistentName) return s.get();
  // Goes in at the front to stay first in drawing order, even when made after other scenes.
  scenes_.insert(scenes_.begin(), std::make_unique<Scene>(kPersistentName));
  return scenes_.front().get();
}

const Scene* SceneStack::PersistentIfAny() const {
  for (auto& s : scenes_)
    if (s->name() == kPersistentName) return s.get();
  return nullptr;
}

void SceneStack::MoveToPersistent(GameObject* obj) {
  if (!obj || !obj->scene() || obj->scene()->name() == kPersistentName) return;
  // A scene hands over roots only, so a child takes its topmost parent and all its siblings along.
  GameObject* root = obj;
  while (root->parent()) root = root->parent();
  auto owned = root->scene()->TakeRoot(root);
  if (owned) Persistent()->AddRoot(std::move(owned));
}

std::vector<Scene*> SceneStack::Replaced() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->name() != kPersistentName) out.push_back(s.get());
  return out;
}

Scene* SceneStack::Push(std::unique_ptr<Scene> scene) {
  if (!scene->additive) {
    // Frees the replaced scenes, so pointers from Replaced() are dead after this.
    std::erase_if(scenes_, [](auto& s) { return s->name() != kPersistentName; });
    active_ = scene->name();
  }
  scenes_.push_back(std::move(scene));
  return scenes_.back().get();
}

std::vector<Scene*> SceneStack::Overlays(const std::string& name) const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->name() == name && s->additive) out.push_back(s.get());
  return out;
}

void SceneStack::DropEmptyOverlays(const std::string& name) {
  // An overlay that still has roots stays, even when another of the same name goes.
  std::erase_if(scenes_, [&](auto& s) { return s->name() == name && s->additive && s->roots().empty(); });
}

SceneStack::Scenes SceneStack::TakeAll() {
  Scenes out;
  out.swap(scenes_);
  return out;
}

std::vector<std::string> SceneStack::OverlayNames() const {
  std::vector<std::string> out;
  for (Scene* s : Live())
    if (s->additive) out.push_back(s->name());
  return out;
}

bool SceneStack::IsLoaded(const std::string& name) const {
  for (Scene* s : Live())
    if (s->name() == name) return true;
  return false;
}

Scene* SceneStack::TopScene() const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if (!(*it)->unloading) return it->get();
  return nullptr;
}

Scene* SceneStack::CurrentScreen() const {
  for (Scene* s : Live())
    if (!s->additive && s->name() == active_) return s;
  return nullptr;
}

Scene* SceneStack::Overlay(const std::string& name) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if (!(*it)->unloading && (*it)->additive && (*it)->name() == name) return it->get();
  return nullptr;
}

GameObject* SceneStack::Find(const std::string& nameOrPath, Match match) const {
  for (Scene* s : Live())
    if (GameObject* o = s->Find(nameOrPath, match)) return o;
  return nullptr;
}

void SceneStack::Collect(std::vector<GameObject*>& out) const {
  out.clear();
  for (Scene* s : Live()) s->AppendObjects(out);
}

}  // namespace kelbo
