/*
 * Holds the one running engine and drives the game step by step. LoadScene, UnloadScene and
 * Destroy only queue a request on the scene stack; Step carries the requests out at one fixed
 * point, before starts and updates, so a behaviour that asks for its own removal finishes its call
 * first. Starts, updates, due delayed calls and late hooks then follow in that order, and anchored
 * objects are placed last. Behaviour steps run through SafeCall, which turns an exception into a
 * log line. Reset must come before Get, and the parts share the state kept in Impl.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/Anchors.h"
#include "engine/Buttons.h"
#include "engine/DelayedCalls.h"
#include "engine/Log.h"
#include "engine/LoopScrollRect.h"
#include "engine/PressTracker.h"
#include "engine/RandomSource.h"
#include "engine/Redraw.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/SceneReferences.h"
#include "engine/Services.h"

namespace kelbo {
namespace {
std::unique_ptr<Engine>& Slot() {
  static std::unique_ptr<Engine> engine;
  return engine;
}

// A frame walks a list made at its start; a scene hidden meanwhile is skipped.
bool InUnloadingScene(const GameObject* o) { return o->scene() && o->scene()->unloading; }

// Behaviours of one pass over the objects, taken before the pass (calls may
// add objects); one list per nesting depth, kept between frames so a step
// allocates nothing.
struct Passes {
  // The object is kept beside the behaviour so that a pass can ask Freed about its address before
  // it touches b, which may be gone by then.
  struct LiveBehaviour {
    Behaviour* b;
    const GameObject* o;
  };
  std::deque<std::vector<LiveBehaviour>> lists;  // a deque: a nested pass leaves outer lists in place
  int depth = 0;
  std::vector<const GameObject*> freed;  // objects freed while a pass runs
  std::vector<GameObject*> objects;

  // Opens one nesting level, and a matching End must close it. The objects list is scratch space
  // for all levels; it is used up before this returns.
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
    // Cleared only when the outermost pass ends, since an outer pass may still hold entries of
    // objects freed during an inner one.
    if (--depth == 0) freed.clear();
  }
  bool Freed(const GameObject* o) const {
    return !freed.empty() && std::find(freed.begin(), freed.end(), o) != freed.end();
  }
};
}  // namespace

// The engine's parts and state, and the steps of a frame that are not part
// of its calls.
struct Engine::Impl {
  explicit Impl(Engine& engine) : e(engine) {}

  void ApplyPending();
  void DestroyScene(Scene* s);
  void DestroyObjectTree(GameObject* o);
  void AwakeScene(Scene* s);
  void RunStarts();
  void RunUpdates();
  void RunLateHooks();
  void ApplyAnchors();
  void DeliverInput();
  void Deliver(const InputEvent& event);
  // A pointer at stage coordinates, told apart by id (PressTracker).
  void PointerDown(int64_t pointer, Vec2 at);
  void Scroll(Vec2 at, float dy, bool drag);

  Engine& e;
  std::unique_ptr<Backend> backend;
  SceneStack scenes;
  Services services;
  DelayedCalls delays;
  std::vector<std::pair<std::string, FrameHook>> lateHooks;
  std::vector<std::pair<std::string, FrameHook>> hooksAdded;  // while the hooks run
  bool runningHooks = false;
  Passes passes;
  std::vector<GameObject*> downObjects;    // kept between presses: a tap allocates nothing
  std::vector<GameObject*> anchorObjects;  // kept between steps: anchoring allocates nothing
  std::vector<DestroyHook> destroyHooks;
  SoundLog sounds;
  RandomSource random;
  double time = 0.0;
  // Kept equal to 1 / fps; SetTargetFrameRate changes both together.
  float dt = 1.f / 30.f;
  int fps = 30;
  int64_t frame = 0;
  // In the order top, right, bottom, left.
  float safeInsets[4] = {0, 0, 0, 0};
  InputQueue input;
  PressTracker presses;
  // Set while input is delivered and moved to pointerThisFrame by the next step, so game code sees
  // a press during one step only.
  bool pointerQueued = false;
  bool pointerThisFrame = false;
};

Engine& Engine::Get() {
  if (!Slot()) throw std::logic_error("engine used before Engine::Reset");
  return *Slot();
}

void Engine::Reset(std::unique_ptr<Backend> backend) {
  // Tear the old world down first so destroy hooks see a consistent engine.
  if (Slot()) {
    auto& old = *Slot()->impl_;
    // The old engine is still in its slot here, so an OnDestroy that calls Engine::Get reaches the
    // world it belongs to.
    for (auto& s : old.scenes.all()) old.DestroyScene(s.get());
    old.scenes.TakeAll();
  }
  Slot().reset(new Engine());
  Redraw::Mark();
  // Set after construction, so nothing in the constructor may call backend().
  Slot()->impl_->backend = std::move(backend);
}

Engine::Engine() : impl_(std::make_unique<Impl>(*this)) {}
Engine::~Engine() = default;

Backend& Engine::backend() { return *impl_->backend; }

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(const std::string& name) { impl_->scenes.Ask({SceneStack::Request::Single, name, {}}); }
void Engine::LoadSceneAdditive(const std::string& name) {
  impl_->scenes.Ask({SceneStack::Request::Additive, name, {}});
}
// The request holds a reference, not a plain pointer: if the object is gone when its turn comes,
// ApplyPending skips it.
void Engine::Destroy(GameObject* obj) { impl_->scenes.Ask({SceneStack::Request::DestroyObject, {}, ObjectRef(obj)}); }
void Engine::UnloadScene(const std::string& name) {
  impl_->scenes.Ask({SceneStack::Request::Unload, name, {}});
  Redraw::Mark();  // no longer drawn from now on
}
bool Engine::HasPendingSceneChange() const { return impl_->scenes.HasRequests(); }
bool Engine::HasPendingFullSceneLoad() const { return impl_->scenes.HasFullLoadRequest(); }
const SceneStack& Engine::scenes() const { return impl_->scenes; }

void Engine::ReleaseUnusedResources() { impl_->backend->ReleaseUnused(*this); }

std::set<std::string> Engine::ImagesInUse() const {
  std::set<std::string> used;
  for (auto* o : AllObjects()) {
    if (o->sprite && !o->sprite->image.empty()) used.insert(o->sprite->image);
    if (o->particles && !o->particles->image.empty()) used.insert(o->particles->image);
  }
  return used;
}

GameObject* Engine::Find(const std::string& nameOrPath, Match match) const {
  return impl_->scenes.Find(nameOrPath, match);
}
Services& Engine::services() { return impl_->services; }

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  impl_->scenes.Collect(out);
  return out;
}

// Fills the caller's list, so a caller that keeps its list between calls can reuse the memory;
// AllObjects makes a new one.
void Engine::CollectObjects(std::vector<GameObject*>& out) const { impl_->scenes.Collect(out); }

const Scene* Engine::PersistentSceneIfAny() const { return impl_->scenes.PersistentIfAny(); }
// Takes effect at once, unlike Destroy and the scene loads, which wait for the next step.
void Engine::DontDestroyOnLoad(GameObject* obj) {
  impl_->scenes.MoveToPersistent(obj);
  Redraw::Mark();
}
// Nothing awakes here: AwakeScene does not run for this object, so behaviours put on it are awoken
// by RunStarts.
GameObject* Engine::CreatePersistentObject(const std::string& name) {
  Redraw::Mark();
  return impl_->scenes.Persistent()->AddRoot(std::make_unique<GameObject>(name));
}

// Builds the new scene aside before touching the old ones. A load that throws or finds no scene
// returns nullptr and leaves the running scenes as they were.
Scene* Engine::LoadSceneNow(const std::string& name, bool additive) {
  auto scene = std::make_unique<Scene>(name);
  scene->additive = additive;
  bool built = false;
  bool ok = SafeCall("loading scene " + name, [&] { built = SceneLoader::Build(name, *scene, devMode); });
  // SafeCall has already logged the exception; the message below is for a build that ended
  // normally but found nothing.
  if (!ok) return nullptr;
  if (!built) {
    Log::Error("scene not found: " + name);
    return nullptr;
  }
  if (!additive)
    for (Scene* old : impl_->scenes.Replaced()) impl_->DestroyScene(old);
  // Anchored before anything reads a position.
  Anchors::Apply(scene->AllObjects(), VisibleRect(), SafeRect());
  // On the stack before its behaviours awake, so an Awake that searches through the engine can
  // find the scene's own objects.
  Scene* s = impl_->scenes.Push(std::move(scene));
  Redraw::Mark();
  impl_->AwakeScene(s);
  return s;
}

void Engine::Impl::ApplyPending() {
  for (auto& p : scenes.TakeRequests()) {
    Redraw::Mark();
    if (p.kind == SceneStack::Request::DestroyObject) {
      GameObject* o = p.object.get();
      if (!o) continue;
      // The whole tree is told first and freed afterwards, so each OnDestroy still finds its
      // object, parent and children in place.
      DestroyObjectTree(o);
      if (o->parent()) {
        auto& kids = o->parent()->children_;
        std::erase_if(kids, [o](auto& c) { return c.get() == o; });
      } else if (o->scene()) {
        o->scene()->TakeRoot(o);  // freed here
      }
      // Must follow the freeing: a delayed call counts as dead only once its owner's life token
      // has expired.
      delays.DropDead();
    } else if (p.kind == SceneStack::Request::Unload) {
      // Two steps: the overlays' objects are destroyed first, then the emptied scenes leave the
      // stack.
      for (Scene* s : scenes.Overlays(p.name)) DestroyScene(s);
      scenes.DropEmptyOverlays(p.name);
    } else {
      e.LoadSceneNow(p.name, p.kind == SceneStack::Request::Additive);
    }
  }
}

// Tells children before their parent and frees nothing; the caller removes the object afterwards.
void Engine::Impl::DestroyObjectTree(GameObject* o) {
  for (auto& c : o->children_) DestroyObjectTree(c.get());
  // Lets a pass that is under way skip this object's behaviours instead of calling into freed
  // memory.
  if (passes.depth > 0) passes.freed.push_back(o);
  for (auto& b : o->behaviours_) {
    // A behaviour that never awoke has nothing to undo, so it gets no OnDestroy.
    if (b->awoken_) SafeCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  for (auto& hook : destroyHooks) hook(o);
}

void Engine::Impl::DestroyScene(Scene* s) {
  // All roots are told before the first one is freed, so an OnDestroy may still reach other
  // objects of the scene.
  for (auto& r : s->roots()) DestroyObjectTree(r.get());
  delays.DropDead();
  // Objects are freed when the scene goes; drop what belonged to it.
  while (!s->roots().empty()) s->TakeRoot(s->roots().front().get());
  delays.DropDead();
}

void Engine::Impl::AwakeScene(Scene* s) {
  // Every reference of the layout is filled before the first Awake.
  SceneReferences::Resolve(*s);
  for (auto* o : s->AllObjects()) {
    for (auto& b : o->behaviours_) {
      if (b->awoken_) continue;
      // Set before the call: an Awake that throws is not tried again, and its behaviour still gets
      // OnDestroy.
      b->awoken_ = true;
      Behaviour* raw = b.get();
      SafeCall(*raw, "Awake", [raw] { raw->Awake(); });
    }
  }
}

std::string Engine::ActiveSceneName() const { return impl_->scenes.ActiveName(); }
std::vector<std::string> Engine::OverlayNames() const { return impl_->scenes.OverlayNames(); }

// ---------------------------------------------------------------- time, delays

double Engine::Time() const { return impl_->time; }
float Engine::DeltaTime() const { return impl_->dt; }
int64_t Engine::FrameCount() const { return impl_->frame; }
int Engine::TargetFrameRate() const { return impl_->fps; }

// Zero and negative rates are ignored, which keeps the divisions by fps valid. At 60 a step lasts
// about 0.0167 seconds; time already passed stays as it is.
void Engine::SetTargetFrameRate(int fps) {
  if (fps <= 0) return;
  impl_->fps = fps;
  impl_->dt = 1.f / static_cast<float>(fps);
}

// Counted from the current step's clock. A delay of 0 asked for in Update runs later in the same
// step, since RunDue follows the updates.
void Engine::Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn) {
  impl_->delays.Add(owner, name, impl_->time + seconds, std::move(fn));
}

void Engine::CancelInvoke(Behaviour* owner, const std::string& name) { impl_->delays.Cancel(owner, name); }

// ---------------------------------------------------------------- random draws, sounds

void Engine::Seed(uint32_t seed) { impl_->random.Seed(seed); }
int Engine::RandomRange(int minInclusive, int maxInclusive) { return impl_->random.Range(minInclusive, maxInclusive); }

void Engine::RecordSound(const std::string& kind, const std::string& key, int channel) {
  impl_->sounds.Record(kind, key, channel);
}
std::vector<SoundStart> Engine::TakeSoundStarts() { return impl_->sounds.Take(); }

// ---------------------------------------------------------------- input

void Engine::QueueInput(const InputEvent& event) { impl_->input.Push(event); }
// Delivers without moving the clock or the frame number; scene changes that handlers ask for still
// wait for the next Step.
void Engine::HandOverInput() { impl_->DeliverInput(); }
bool Engine::PrimaryPressedThisFrame() const { return impl_->pointerThisFrame; }
int Engine::PointersDown() const { return impl_->presses.PointersDown(); }

GameObject* Engine::ButtonAt(float x, float y) const { return Buttons::At(impl_->scenes, {x, y}); }

void Engine::Impl::PointerDown(int64_t pointer, Vec2 at) {
  // A finger on a coasting list stops it and presses no card.
  bool caught = false;
  scenes.Collect(downObjects);
  // Every list is asked, even after one has caught the press, so no coasting list under the finger
  // is passed over.
  for (auto* o : downObjects)
    if (auto* list = o->Get<LoopScrollRect>(); list && list->CatchPress(at)) caught = true;
  if (presses.Down(e, pointer, at, !caught)) pointerQueued = true;
}

void Engine::Impl::Scroll(Vec2 at, float dy, bool drag) {
  // A move without scroll ends here, which spares the search through all objects.
  if (dy == 0.f) return;
  if (LoopScrollRect* list = Buttons::ListAt(scenes, at)) list->TakeScroll(dy, drag);
}

void Engine::Impl::Deliver(const InputEvent& ev) {
  using Kind = InputEvent::Kind;
  switch (ev.kind) {
    case Kind::Down: PointerDown(ev.pointer, ev.at); break;
    case Kind::Up: presses.Up(e, ev.pointer, ev.at); break;
    case Kind::Cancel: presses.Cancel(ev.pointer); break;
    case Kind::CancelAll: presses.CancelAll(); break;
    case Kind::Scroll: Scroll(ev.at, ev.scroll, false); break;
    // One event does both jobs: it updates the tracked pointer, then drags the list under it by
    // the scroll amount.
    case Kind::Move:
      // A finger other than the primary one rests.
      if (ev.primaryOnly && !presses.IsPrimary(ev.pointer)) break;
      presses.Move(ev.pointer, ev.at);
      Scroll(ev.at, ev.scroll, true);
      break;
    case Kind::Key:
    case Kind::Pad:
      if (const auto& handler = Registry::Get().keyHandler()) SafeCall("key", [&] { handler(ev); });
      break;
    case Kind::PressObject: {
      std::string why;
      // The object may have been hidden or removed since the event was queued; Press then refuses,
      // and the reason is only logged.
      if (!Buttons::Press(ev.object.get(), &why)) Log::Info("press: " + why);
      pointerQueued = true;  // as a tap on it would
      break;
    }
    // Reaches no button; it only makes PrimaryPressedThisFrame true in the next step.
    case Kind::Tap: pointerQueued = true; break;
  }
}

// Stops after the event that first asks for a scene change and puts the rest back, so they do not
// reach a scene about to go. With three events, if the second asks for a load, the third waits for
// the next delivery.
void Engine::Impl::DeliverInput() {
  std::vector<InputEvent> events = input.Take();
  for (size_t i = 0; i < events.size(); ++i) {
    // If a change was already pending before an event, that event does not stop the delivery.
    const bool changing = scenes.HasRequests();
    Deliver(events[i]);
    if (!changing && scenes.HasRequests() && i + 1 < events.size()) {
      input.PutBack({events.begin() + static_cast<std::ptrdiff_t>(i) + 1, events.end()});
      return;
    }
  }
}

// ---------------------------------------------------------------- drawing

Engine::View Engine::ComputeView() const {
  // Worked out anew on each call, so a resized screen or a changed camera counts at once.
  return StageView::For(camera, static_cast<float>(impl_->backend->ScreenWidth()),
                        static_cast<float>(impl_->backend->ScreenHeight()));
}

Vec2 Engine::ScreenToStage(float px, float py) const { return ComputeView().ToStage(px, py); }

StageRect Engine::VisibleRect() const {
  float w = static_cast<float>(impl_->backend->ScreenWidth()), h = static_cast<float>(impl_->backend->ScreenHeight());
  return ComputeView().Visible(w, h);
}

StageRect Engine::SafeRect() const {
  float w = static_cast<float>(impl_->backend->ScreenWidth()), h = static_cast<float>(impl_->backend->ScreenHeight());
  return ComputeView().Safe(w, h, impl_->safeInsets);
}

// Negative insets become 0, so -5 does not widen the safe area. Anchored objects follow at the end
// of the next step.
void Engine::SetSafeInsets(float top, float right, float bottom, float left) {
  const float in[4] = {top, right, bottom, left};
  for (int i = 0; i < 4; ++i) impl_->safeInsets[i] = std::max(0.f, in[i]);
}

void Engine::Impl::ApplyAnchors() {
  scenes.Collect(anchorObjects);
  Anchors::Apply(anchorObjects, e.VisibleRect(), e.SafeRect());
}

// ---------------------------------------------------------------- frame loop

bool Engine::SafeCall(const std::string& what, const std::function<void()>& fn) {
  // Nothing thrown gets past here, so one failing call does not end the step; the caller learns of
  // it from the false result.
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

// Puts the "Type.Phase" label together only on failure, so the usual call builds no string.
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

// Repeats whole passes until one starts nothing. If A's Start shows B, which the first pass had
// already skipped, the second pass starts B and the third finds nothing and ends the loop.
void Engine::Impl::RunStarts() {
  for (;;) {
    bool any = false;
    for (auto& lb : passes.Take(scenes)) {
      if (passes.Freed(lb.o)) continue;
      Behaviour* b = lb.b;
      // A hidden behaviour stays unstarted and is looked at again in later passes and steps.
      if (b->started_ || !b->gameObject()->ActiveInHierarchy() || InUnloadingScene(b->gameObject())) continue;
      if (!b->awoken_) {
        // Added to a running scene: its references are filled now.
        b->awoken_ = true;
        Scene* scene = b->gameObject()->scene();
        SceneReferences::Resolve(*b, scene ? &scene->unresolved : nullptr);
        SafeCall(*b, "Awake", [b] { b->Awake(); });
      }
      // Set before the call, so a Start that throws is not repeated and the loop can end.
      b->started_ = true;
      any = true;
      SafeCall(*b, "Start", [b] { b->Start(); });
    }
    passes.End();
    if (!any) break;  // a start may show objects or add new ones: run theirs too
  }
}

// Objects added during the pass wait for the next step. Visibility is checked at each behaviour's
// turn, so one hidden by an earlier Update is skipped.
void Engine::Impl::RunUpdates() {
  for (auto& lb : passes.Take(scenes)) {
    if (passes.Freed(lb.o)) continue;
    Behaviour* b = lb.b;
    if (!b->started_ || !b->gameObject()->ActiveInHierarchy() || InUnloadingScene(b->gameObject())) continue;
    SafeCall(*b, "Update", [b] { b->Update(); });
  }
  passes.End();
}

void Engine::AddLateUpdateHook(const std::string& name, FrameHook hook) {
  if (impl_->runningHooks) {  // the running list stays as it is until the pass ends
    impl_->hooksAdded.emplace_back(name, std::move(hook));
    return;
  }
  // A known name gets the new function but keeps its place, so the order of the hooks does not
  // change.
  for (auto& h : impl_->lateHooks)
    if (h.first == name) {
      h.second = std::move(hook);
      return;
    }
  impl_->lateHooks.emplace_back(name, std::move(hook));
}

void Engine::AddDestroyHook(DestroyHook hook) { impl_->destroyHooks.push_back(std::move(hook)); }

void Engine::Impl::RunLateHooks() {
  runningHooks = true;
  for (auto& h : lateHooks) SafeCall(h.first, [&] { h.second(dt); });
  runningHooks = false;
  // The flag must be false by now, or this call would append to the very list being walked. A hook
  // added during the pass first runs in the next step.
  for (auto& h : hooksAdded) e.AddLateUpdateHook(h.first, std::move(h.second));
  hooksAdded.clear();
}

void Engine::Step() {
  Impl& m = *impl_;
  // Input first, where presses between steps used to run: the handlers see
  // the clock of the step before, and the scene changes they ask for are
  // carried out by this step.
  m.DeliverInput();
  ++m.frame;
  guiRects.clear();
  guiTexts.clear();
  // Summed in double from fps rather than from the float dt, which keeps rounding errors small
  // over a long session.
  m.time += 1.0 / static_cast<double>(m.fps);
  // After the clock has moved, so an Awake in a newly loaded scene sees this step's time.
  m.ApplyPending();
  m.pointerThisFrame = m.pointerQueued;
  m.pointerQueued = false;
  m.RunStarts();
  m.RunUpdates();
  // After the updates, so delayed calls see what this step's updates left behind.
  m.delays.RunDue(m.time);
  m.RunLateHooks();
  // After the cameras are sized for this frame's screen, before it is drawn.
  m.ApplyAnchors();
}

bool Engine::InputQueued() const { return !impl_->input.Empty(); }
// Covers both a press waiting for the next step and one the current step has shown.
bool Engine::TapPending() const { return impl_->pointerQueued || impl_->pointerThisFrame; }
const DelayedCalls& Engine::delayedCalls() const { return impl_->delays; }

void Engine::ForEachLateHook(const std::function<void(const std::string&)>& fn) const {
  for (const auto& h : impl_->lateHooks) fn(h.first);
}

// Moves the frame, clock and press flags as Step does but runs no game code and delivers no input.
// The caller must know that nothing is due.
void Engine::PassQuietStep() {
  Impl& m = *impl_;
  ++m.frame;
  m.time += 1.0 / static_cast<double>(m.fps);  // the same sum as Step's
  m.pointerThisFrame = m.pointerQueued;
  m.pointerQueued = false;
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
  // Rounds to the nearest step: at 30 fps, 0.04 seconds is 1.2 steps and runs 1, while 0.01
  // seconds is 0.3 and runs none.
  int n = static_cast<int>(seconds * impl_->fps + 0.5);
  RunFrames(n);
}

}  // namespace kelbo
