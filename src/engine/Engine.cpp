#include "engine/Engine.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <stdexcept>

#include "engine/Anchors.h"
#include "engine/Buttons.h"
#include "engine/Log.h"
#include "engine/LoopScrollRect.h"
#include "engine/Redraw.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/SceneReferences.h"

namespace kelbo {
namespace {
std::unique_ptr<Engine>& Slot() {
  static std::unique_ptr<Engine> engine;
  return engine;
}
}  // namespace

Engine& Engine::Get() {
  if (!Slot()) throw std::logic_error("engine used before Engine::Reset");
  return *Slot();
}

void Engine::Reset(std::unique_ptr<Backend> backend) {
  // Tear the old world down first so destroy hooks see a consistent engine.
  if (Slot()) {
    auto& old = *Slot();
    for (auto& s : old.scenes_.all()) old.DestroyScene(s.get());
    old.scenes_.TakeAll();
  }
  Slot().reset(new Engine());
  Redraw::Mark();
  Slot()->backend_ = std::move(backend);
}

// Behaviours of one pass over the objects, taken before the pass (calls may
// add objects); one list per nesting depth, kept between frames so a step
// allocates nothing.
struct Engine::Passes {
  struct LiveBehaviour {
    Behaviour* b;
    const GameObject* o;
  };
  std::deque<std::vector<LiveBehaviour>> lists;  // a deque: a nested pass leaves outer lists in place
  int depth = 0;
  std::vector<const GameObject*> freed;  // objects freed while a pass runs
  std::vector<GameObject*> objects;

  std::vector<LiveBehaviour>& Take(const SceneStack& scenes) {
    if (lists.size() <= static_cast<size_t>(depth)) lists.resize(depth + 1);
    auto& pass = lists[depth++];
    pass.clear();
    scenes.Collect(objects);
    for (auto* o : objects)
      for (auto& b : o->behaviours()) pass.push_back({b.get(), o});
    return pass;
  }
  void End() {
    if (--depth == 0) freed.clear();
  }
  bool Freed(const GameObject* o) const {
    return !freed.empty() && std::find(freed.begin(), freed.end(), o) != freed.end();
  }
};

Engine::Engine() : passes_(std::make_unique<Passes>()) {}
Engine::~Engine() = default;

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(const std::string& name) { scenes_.Ask({SceneStack::Request::Single, name, {}}); }
void Engine::LoadSceneAdditive(const std::string& name) { scenes_.Ask({SceneStack::Request::Additive, name, {}}); }
void Engine::Destroy(GameObject* obj) { scenes_.Ask({SceneStack::Request::DestroyObject, {}, ObjectRef(obj)}); }
void Engine::UnloadScene(const std::string& name) {
  scenes_.Ask({SceneStack::Request::Unload, name, {}});
  Redraw::Mark();  // no longer drawn from now on
}
bool Engine::HasPendingFullSceneLoad() const { return scenes_.HasFullLoadRequest(); }

void Engine::ReleaseUnusedResources() { backend_->ReleaseUnused(*this); }

std::set<std::string> Engine::ImagesInUse() const {
  std::set<std::string> used;
  for (auto* o : AllObjects()) {
    if (o->sprite && !o->sprite->image.empty()) used.insert(o->sprite->image);
    if (o->particles && !o->particles->image.empty()) used.insert(o->particles->image);
  }
  return used;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  scenes_.Collect(out);
  return out;
}

void Engine::CollectObjects(std::vector<GameObject*>& out) const { scenes_.Collect(out); }

const Scene* Engine::PersistentSceneIfAny() const { return scenes_.PersistentIfAny(); }
void Engine::DontDestroyOnLoad(GameObject* obj) {
  scenes_.MoveToPersistent(obj);
  Redraw::Mark();
}
GameObject* Engine::CreatePersistentObject(const std::string& name) {
  Redraw::Mark();
  return scenes_.Persistent()->AddRoot(std::make_unique<GameObject>(name));
}

Scene* Engine::LoadSceneNow(const std::string& name, bool additive) {
  auto scene = std::make_unique<Scene>(name);
  scene->additive = additive;
  bool built = false;
  bool ok = SafeCall("loading scene " + name, [&] { built = SceneLoader::Build(name, *scene, devMode); });
  if (!ok) return nullptr;
  if (!built) {
    Log::Error("scene not found: " + name);
    return nullptr;
  }
  if (!additive)
    for (Scene* old : scenes_.Replaced()) DestroyScene(old);
  // Anchored before anything reads a position.
  Anchors::Apply(scene->AllObjects(), VisibleRect(), SafeRect());
  Scene* s = scenes_.Push(std::move(scene));
  Redraw::Mark();
  AwakeScene(s);
  return s;
}

void Engine::ApplyPending() {
  for (auto& p : scenes_.TakeRequests()) {
    Redraw::Mark();
    if (p.kind == SceneStack::Request::DestroyObject) {
      GameObject* o = p.object.get();
      if (!o) continue;
      DestroyObjectTree(o);
      if (o->parent()) {
        auto& kids = o->parent()->children_;
        std::erase_if(kids, [o](auto& c) { return c.get() == o; });
      } else if (o->scene()) {
        o->scene()->TakeRoot(o);  // freed here
      }
      delays_.DropDead();
    } else if (p.kind == SceneStack::Request::Unload) {
      for (Scene* s : scenes_.Overlays(p.name)) DestroyScene(s);
      scenes_.DropEmptyOverlays(p.name);
    } else {
      LoadSceneNow(p.name, p.kind == SceneStack::Request::Additive);
    }
  }
}

void Engine::DestroyObjectTree(GameObject* o) {
  for (auto& c : o->children_) DestroyObjectTree(c.get());
  if (passes_->depth > 0) passes_->freed.push_back(o);
  for (auto& b : o->behaviours_) {
    if (b->awoken_) SafeCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  for (auto& hook : destroyHooks_) hook(o);
}

void Engine::DestroyScene(Scene* s) {
  for (auto& r : s->roots()) DestroyObjectTree(r.get());
  delays_.DropDead();
  // Objects are freed when the scene goes; drop what belonged to it.
  while (!s->roots().empty()) s->TakeRoot(s->roots().front().get());
  delays_.DropDead();
}

void Engine::AwakeScene(Scene* s) {
  // Every reference of the layout is filled before the first Awake.
  SceneReferences::Resolve(*s);
  for (auto* o : s->AllObjects()) {
    for (auto& b : o->behaviours_) {
      if (b->awoken_) continue;
      b->awoken_ = true;
      Behaviour* raw = b.get();
      SafeCall(*raw, "Awake", [raw] { raw->Awake(); });
    }
  }
}

std::string Engine::ActiveSceneName() const { return scenes_.ActiveName(); }
std::vector<std::string> Engine::OverlayNames() const { return scenes_.OverlayNames(); }
bool Engine::IsSceneLoaded(const std::string& name) const { return scenes_.IsLoaded(name); }

// ---------------------------------------------------------------- time, delays

void Engine::SetTargetFrameRate(int fps) {
  if (fps <= 0) return;
  fps_ = fps;
  dt_ = 1.f / static_cast<float>(fps);
}

void Engine::Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn) {
  delays_.Add(owner, name, time_ + seconds, std::move(fn));
}

void Engine::CancelInvoke(Behaviour* owner, const std::string& name) { delays_.Cancel(owner, name); }

// ---------------------------------------------------------------- input

GameObject* Engine::ButtonAt(float x, float y) const { return Buttons::At(scenes_, {x, y}); }

void Engine::PointerDown(int64_t pointer, Vec2 at) {
  // A finger on a coasting list stops it and presses no card.
  bool caught = false;
  CollectObjects(downObjects_);
  for (auto* o : downObjects_)
    if (auto* list = o->Get<LoopScrollRect>(); list && list->CatchPress(at)) caught = true;
  if (presses_.Down(*this, pointer, at, !caught)) pointerQueued_ = true;
}

void Engine::Scroll(Vec2 at, float dy, bool drag) {
  if (dy == 0.f) return;
  if (LoopScrollRect* list = Buttons::ListAt(scenes_, at)) list->TakeScroll(dy, drag);
}

void Engine::Deliver(const InputEvent& ev) {
  using Kind = InputEvent::Kind;
  switch (ev.kind) {
    case Kind::Down: PointerDown(ev.pointer, ev.at); break;
    case Kind::Up: presses_.Up(*this, ev.pointer, ev.at); break;
    case Kind::Cancel: presses_.Cancel(ev.pointer); break;
    case Kind::CancelAll: presses_.CancelAll(); break;
    case Kind::Scroll: Scroll(ev.at, ev.scroll, false); break;
    case Kind::Move:
      // A finger other than the primary one rests.
      if (ev.primaryOnly && !presses_.IsPrimary(ev.pointer)) break;
      presses_.Move(ev.pointer, ev.at);
      Scroll(ev.at, ev.scroll, true);
      break;
    case Kind::Key:
    case Kind::Pad:
      if (const auto& handler = Registry::Get().keyHandler()) SafeCall("key", [&] { handler(ev); });
      break;
    case Kind::PressObject: {
      std::string why;
      if (!Buttons::Press(ev.object.get(), &why)) Log::Info("press: " + why);
      pointerQueued_ = true;  // as a tap on it would
      break;
    }
    case Kind::Tap: pointerQueued_ = true; break;
  }
}

StageRect Engine::VisibleRect() const {
  float w = static_cast<float>(backend_->ScreenWidth()), h = static_cast<float>(backend_->ScreenHeight());
  return ComputeView().Visible(w, h);
}

StageRect Engine::SafeRect() const {
  float w = static_cast<float>(backend_->ScreenWidth()), h = static_cast<float>(backend_->ScreenHeight());
  return ComputeView().Safe(w, h, safeInsets_);
}

void Engine::SetSafeInsets(float top, float right, float bottom, float left) {
  const float in[4] = {top, right, bottom, left};
  for (int i = 0; i < 4; ++i) safeInsets_[i] = std::max(0.f, in[i]);
}

void Engine::ApplyAnchors() {
  CollectObjects(anchorObjects_);
  Anchors::Apply(anchorObjects_, VisibleRect(), SafeRect());
}

void Engine::DeliverInput() {
  std::vector<InputEvent> events = input_.Take();
  for (size_t i = 0; i < events.size(); ++i) {
    const bool changing = scenes_.HasRequests();
    Deliver(events[i]);
    if (!changing && scenes_.HasRequests() && i + 1 < events.size()) {
      input_.PutBack({events.begin() + static_cast<std::ptrdiff_t>(i) + 1, events.end()});
      return;
    }
  }
}

// ---------------------------------------------------------------- frame loop

bool Engine::SafeCall(const std::string& what, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error(what + ": " + e.what());
  } catch (...) {
    Log::Error(what + ": unknown error");
  }
  return false;
}

namespace {
// A frame walks a list made at its start; a scene hidden meanwhile is skipped.
bool InUnloadingScene(const GameObject* o) { return o->scene() && o->scene()->unloading; }
}  // namespace

bool Engine::SafeCall(const Behaviour& b, const char* phase, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error(b.TypeName() + "." + phase + ": " + e.what());
  } catch (...) {
    Log::Error(b.TypeName() + "." + phase + ": unknown error");
  }
  return false;
}

void Engine::RunStarts() {
  for (;;) {
    bool any = false;
    for (auto& lb : passes_->Take(scenes_)) {
      if (passes_->Freed(lb.o)) continue;
      Behaviour* b = lb.b;
      if (b->started_ || !b->gameObject()->ActiveInHierarchy() || InUnloadingScene(b->gameObject())) continue;
      if (!b->awoken_) {
        // Added to a running scene: its references are filled now.
        b->awoken_ = true;
        Scene* scene = b->gameObject()->scene();
        SceneReferences::Resolve(*b, scene ? &scene->unresolved : nullptr);
        SafeCall(*b, "Awake", [b] { b->Awake(); });
      }
      b->started_ = true;
      any = true;
      SafeCall(*b, "Start", [b] { b->Start(); });
    }
    passes_->End();
    if (!any) break;  // a start may show objects or add new ones: run theirs too
  }
}

void Engine::RunUpdates() {
  for (auto& lb : passes_->Take(scenes_)) {
    if (passes_->Freed(lb.o)) continue;
    Behaviour* b = lb.b;
    if (!b->started_ || !b->gameObject()->ActiveInHierarchy() || InUnloadingScene(b->gameObject())) continue;
    SafeCall(*b, "Update", [b] { b->Update(); });
  }
  passes_->End();
}

void Engine::AddLateUpdateHook(const std::string& name, FrameHook hook) {
  if (runningHooks_) {  // the running list stays as it is until the pass ends
    hooksAdded_.emplace_back(name, std::move(hook));
    return;
  }
  for (auto& h : lateHooks_)
    if (h.first == name) {
      h.second = std::move(hook);
      return;
    }
  lateHooks_.emplace_back(name, std::move(hook));
}

Engine::View Engine::ComputeView() const {
  return StageView::For(camera, static_cast<float>(backend_->ScreenWidth()),
                        static_cast<float>(backend_->ScreenHeight()));
}

void Engine::Step() {
  // Input first, where presses between steps used to run: the handlers see
  // the clock of the step before, and the scene changes they ask for are
  // carried out by this step.
  DeliverInput();
  ++frame_;
  guiRects.clear();
  guiTexts.clear();
  time_ += 1.0 / static_cast<double>(fps_);
  ApplyPending();
  pointerThisFrame_ = pointerQueued_;
  pointerQueued_ = false;
  RunStarts();
  RunUpdates();
  delays_.RunDue(time_);
  runningHooks_ = true;
  for (auto& h : lateHooks_) SafeCall(h.first, [&] { h.second(dt_); });
  runningHooks_ = false;
  for (auto& h : hooksAdded_) AddLateUpdateHook(h.first, std::move(h.second));
  hooksAdded_.clear();
  // After the cameras are sized for this frame's screen, before it is drawn.
  ApplyAnchors();
}

void Engine::ForEachLateHook(const std::function<void(const std::string&)>& fn) const {
  for (const auto& h : lateHooks_) fn(h.first);
}

void Engine::PassQuietStep() {
  ++frame_;
  time_ += 1.0 / static_cast<double>(fps_);  // the same sum as Step's
  pointerThisFrame_ = pointerQueued_;
  pointerQueued_ = false;
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
  int n = static_cast<int>(seconds * fps_ + 0.5);
  RunFrames(n);
}

}  // namespace kelbo
