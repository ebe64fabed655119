#pragma once
// The loaded scenes in drawing order: the persistent scene (objects that
// survive every full change) first, the current full scene, then overlays.
// Changes are asked for at any time and carried out by the engine between
// frames (it runs the objects' creation and destruction steps); an overlay
// asked to unload counts as gone from that moment on.
//
// Everything outside the engine sees the live scenes only (Live, TopScene,
// CurrentScreen, Overlay, Find): a scene being unloaded is never among them.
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

  // ---- the live scenes ----
  // The scenes not being unloaded, in drawing order (for (Scene* s : Live())).
  class LiveView {
   public:
    class iterator {
     public:
      iterator(Scenes::const_iterator at, Scenes::const_iterator end) : at_(at), end_(end) { Skip(); }
      Scene* operator*() const { return at_->get(); }
      iterator& operator++() {
        ++at_;
        Skip();
        return *this;
      }
      bool operator!=(const iterator& o) const { return at_ != o.at_; }
      bool operator==(const iterator& o) const { return at_ == o.at_; }

     private:
      void Skip() {
        while (at_ != end_ && (*at_)->unloading) ++at_;
      }
      Scenes::const_iterator at_, end_;
    };
    explicit LiveView(const Scenes& s) : s_(s) {}
    iterator begin() const { return {s_.begin(), s_.end()}; }
    iterator end() const { return {s_.end(), s_.end()}; }

   private:
    const Scenes& s_;
  };
  LiveView Live() const { return LiveView(scenes_); }
  Scene* TopScene() const;       // drawn last: covers every other
  Scene* CurrentScreen() const;  // the current full scene
  Scene* Overlay(const std::string& name) const;  // the topmost overlay of that name
  const std::string& ActiveName() const { return active_; }
  std::vector<std::string> OverlayNames() const;
  bool IsLoaded(const std::string& name) const;
  const Scene* PersistentIfAny() const;
  // An object of the live scenes by "name" or "a/b/c": scene by scene in
  // drawing order, each by FindPath's rule, the first match.
  GameObject* Find(const std::string& nameOrPath, Match match = Match::Any) const;
  // Every object of the live scenes, in drawing order, into a list kept by
  // the caller (so a frame allocates nothing).
  void Collect(std::vector<GameObject*>& out) const;

  // ---- changes (the engine carries them out) ----
  struct Request {
    enum Kind { Single, Additive, Unload, DestroyObject } kind;
    std::string name;
    ObjectRef object;
  };
  void Ask(Request r);
  bool HasRequests() const { return !requests_.empty(); }
  bool HasFullLoadRequest() const;

 private:
  friend class Engine;
  std::vector<Request> TakeRequests();
  Scene* Persistent();  // made when first needed
  void MoveToPersistent(GameObject* obj);  // with its whole tree
  // A full scene replaces every scene but the persistent one: these, once
  // their objects are destroyed, are dropped by Push.
  std::vector<Scene*> Replaced() const;
  Scene* Push(std::unique_ptr<Scene> scene);
  // Every scene of this name that is an overlay, unloading or not (to destroy).
  std::vector<Scene*> Overlays(const std::string& name) const;
  void DropEmptyOverlays(const std::string& name);
  const Scenes& all() const { return scenes_; }  // unloading ones too
  Scenes TakeAll();  // a world torn down

  Scenes scenes_;
  std::vector<Request> requests_;
  std::string active_;
};

}  // namespace kelbo
