/*
 * Keeps the loaded scenes and drives them one fixed step at a time. Game code queues scene loads,
 * unloads and object removals; Step applies them at the start of the next frame, then runs starts,
 * updates, due delayed calls and late hooks in that order. Presses and scrolling are latched once
 * per step, so the whole frame sees the same input. Behaviour calls, button handlers and delayed
 * calls go through SafeCall, which logs an exception and carries on. Reset must come before the
 * first Get, which throws otherwise.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"

namespace kelbo {
namespace {
std::unique_ptr<Engine>& Slot() {
  static std::unique_ptr<Engine> engine;
  return engine;
}
const char* kPersistentScene = "DontDestroyOnLoad";
}  // namespace

Engine& Engine::Get() {
  if (!Slot()) throw std::logic_error("engine used before Engine::Reset");
  return *Slot();
}

void Engine::Reset(std::unique_ptr<Backend> backend) {
  // Tear the old world down first so destroy hooks see a consistent engine.
  if (Slot()) {
    // Get still returns the old engine while these destroy calls run; the slot is replaced only
    // afterwards.
    auto& old = *Slot();
    for (auto& s : old.scenes_) old.DestroyScene(s.get());
    old.scenes_.clear();
  }
  Slot().reset(new Engine());
  Slot()->backend_ = std::move(backend);
}

Engine::~Engine() = default;

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(const std::string& name) { pending_.push_back({Pending::Single, name, {}}); }
void Engine::LoadSceneAdditive(const std::string& name) { pending_.push_back({Pending::Additive, name, {}}); }
void Engine::Destroy(GameObject* obj) { pending_.push_back({Pending::DestroyObject, {}, ObjectRef(obj)}); }
void Engine::UnloadScene(const std::string& name) {
  // The mark takes effect at once: searches, button hits, overlay names and first starts skip the
  // scene for the rest of this frame, although its objects live until the queued unload is
  // applied.
  for (auto& s : scenes_)
    if (s->name() == name && s->additive) s->unloading = true;
  pending_.push_back({Pending::Unload, name, {}});
}

bool Engine::HasPendingFullSceneLoad() const {
  return std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return p.kind == Pending::Single; });
}

void Engine::ReleaseUnusedResources() { backend_->ReleaseUnused(*this); }

Scene* Engine::PersistentScene() {
  for (auto& s : scenes_)
    if (s->name() == kPersistentScene) return s.get();
  // At the front, persistent objects are found first by Find and lose to later scenes in ButtonAt,
  // where the last hit wins.
  scenes_.insert(scenes_.begin(), std::make_unique<Scene>(kPersistentScene));
  return scenes_.front().get();
}

// Moves the whole tree that holds the object, since a scene hands over roots only: passing a child
// takes its topmost parent and all siblings along.
void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->scene() || obj->scene()->name() == kPersistentScene) return;
  GameObject* root = obj;
  while (root->parent()) root = root->parent();
  auto owned = root->scene()->TakeRoot(root);
  if (owned) PersistentScene()->AddRoot(std::move(owned));
}

GameObject* Engine::CreatePersistentObject(const std::string& name) {
  return PersistentScene()->AddRoot(std::make_unique<GameObject>(name));
}

Scene* Engine::LoadSceneNow(const std::string& name, bool additive) {
  auto scene = std::make_unique<Scene>(name);
  scene->additive = additive;
  bool built = false;
  // Build fails in two ways: it throws, which SafeCall logs, or it returns false, which is logged
  // below. Either way the new scene is dropped and the loaded ones stay untouched, because nothing
  // old is destroyed before the build has succeeded.
  bool ok = SafeCall("loading scene " + name, [&] { built = SceneLoader::Build(name, *scene, devMode); });
  if (!ok) return nullptr;
  if (!built) {
    Log::Error("scene not found: " + name);
    return nullptr;
  }
  if (!additive) {
    // A full load also removes the overlays; only the persistent scene stays.
    for (auto& s : scenes_)
      if (s->name() != kPersistentScene) DestroyScene(s.get());
    std::erase_if(scenes_, [](auto& s) { return s->name() != kPersistentScene; });
    activeScene_ = name;
  }
  scenes_.push_back(std::move(scene));
  Scene* s = scenes_.back().get();
  // Awake runs once the scene is in the list, so it can already find the scene's own objects
  // through the engine.
  AwakeScene(s);
  return s;
}

void Engine::ApplyPending() {
  // Working on a moved-out list lets Awake, OnDestroy and hooks queue new requests; those wait for
  // the next frame. Requests run in the order made, so loading overlay A and then unloading A in
  // one frame leaves no A.
  auto work = std::move(pending_);
  pending_.clear();
  for (auto& p : work) {
    if (p.kind == Pending::DestroyObject) {
      GameObject* o = p.object.get();
      if (!o) continue;
      // The destroy calls need the object intact and still attached, so it is released from its
      // parent or scene only after them.
      DestroyObjectTree(o);
      if (o->parent()) {
        auto& kids = o->parent()->children_;
        std::erase_if(kids, [o](auto& c) { return c.get() == o; });
      } else if (o->scene()) {
        o->scene()->TakeRoot(o);  // freed here
      }
      // Drops the delays of owners that are gone; delays without an owner are kept.
      std::erase_if(invokes_, [](const Delayed& d) { return d.owner && d.ownerLife.expired(); });
    } else if (p.kind == Pending::Unload) {
      for (auto& s : scenes_)
        if (s->name() == p.name && s->additive) DestroyScene(s.get());
      std::erase_if(scenes_, [&](auto& s) { return s->name() == p.name && s->additive && s->roots().empty(); });
    } else {
      LoadSceneNow(p.name, p.kind == Pending::Additive);
    }
  }
}

// Runs the destroy calls from the leaves up: children first, then the object's own behaviours,
// then the engine hooks. It frees nothing; the caller does that afterwards. OnDestroy is skipped
// for a behaviour that never had its Awake.
void Engine::DestroyObjectTree(GameObject* o) {
  for (auto& c : o->children_) DestroyObjectTree(c.get());
  // A running pass still holds raw pointers to these behaviours; the note makes it skip them.
  if (passDepth_ > 0) freedInPass_.push_back(o);
  for (auto& b : o->behaviours_) {
    if (b->awoken_) SafeCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  for (auto& hook : destroyHooks_) hook(o);
}

void Engine::DestroyScene(Scene* s) {
  // Every tree gets its destroy calls before the first one is freed, so OnDestroy can still reach
  // objects under other roots.
  for (auto& r : s->roots()) DestroyObjectTree(r.get());
  std::erase_if(invokes_, [](const Delayed& d) { return d.owner && d.ownerLife.expired(); });
  // Objects are freed when the scene goes; drop what belonged to it.
  while (!s->roots().empty()) s->TakeRoot(s->roots().front().get());
  std::erase_if(invokes_, [](const Delayed& d) { return d.owner && d.ownerLife.expired(); });
}

void Engine::AwakeScene(Scene* s) {
  for (auto* o : s->AllObjects()) {
    for (auto& b : o->behaviours_) {
      if (b->awoken_) continue;
      // Set before the call, so an Awake that throws is not tried again by RunStarts.
      b->awoken_ = true;
      Behaviour* raw = b.get();
      SafeCall(*raw, "Awake", [raw] { raw->Awake(); });
    }
  }
}

std::string Engine::ActiveSceneName() const { return activeScene_; }

std::vector<std::string> Engine::OverlayNames() const {
  std::vector<std::string> out;
  for (auto& s : scenes_)
    if (s->additive && !s->unloading) out.push_back(s->name());
  return out;
}

bool Engine::IsSceneLoaded(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name && !s->unloading) return true;
  return false;
}

// ---------------------------------------------------------------- finding

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  CollectObjects(out);
  return out;
}

void Engine::CollectObjects(std::vector<GameObject*>& out) const {
  out.clear();
  for (auto& s : scenes_) s->AppendObjects(out);
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  // For "a/b/c" this is "a", and "b/c" goes to FindChild; without a slash it is the whole name. If
  // the rest is not found under one "a", the search goes on to the next.
  std::string first = nameOrPath.substr(0, slash);
  for (auto& s : scenes_) {
    if (s->unloading) continue;
    for (auto* o : s->AllObjects()) {
      if (o->name() != first) continue;
      if (slash == std::string::npos) return o;
      if (auto* f = o->FindChild(nameOrPath.substr(slash + 1))) return f;
    }
  }
  return nullptr;
}

GameObject* Engine::FindActive(const std::string& name) const {
  for (auto* o : AllObjects())
    if (o->name() == name && o->ActiveInHierarchy()) return o;
  return nullptr;
}

// ---------------------------------------------------------------- time, delays

void Engine::SetTargetFrameRate(int fps) {
  // Zero or less keeps the old rate, as both the step length and the clock divide by it.
  if (fps <= 0) return;
  fps_ = fps;
  dt_ = 1.f / static_cast<float>(fps);
}

void Engine::Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn) {
  Delayed d{owner, {}, name, time_ + seconds, invokeOrder_++, std::move(fn)};
  // An owner must be attached to an object: without a token the delay counts as expired and is
  // dropped unrun. A null owner has no such check.
  if (owner && owner->gameObject()) d.ownerLife = owner->gameObject()->LifeToken();
  invokes_.push_back(std::move(d));
}

void Engine::CancelInvoke(Behaviour* owner, const std::string& name) {
  std::erase_if(invokes_, [&](const Delayed& d) { return d.owner == owner && d.name == name; });
}

void Engine::RunInvokes() {
  // Calls due this frame, oldest first; a call may schedule or cancel others.
  for (;;) {
    auto it = std::min_element(invokes_.begin(), invokes_.end(), [](const Delayed& a, const Delayed& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Delays often come as floats (1.2f is a hair above 1.2): allow for that.
    if (it == invokes_.end() || it->due > time_ + 1e-5) break;
    Delayed d = std::move(*it);
    // Removed before the call, because the call may change the list. Time stands still in this
    // loop, so a call that reschedules itself needs a delay above the tolerance, or the loop does
    // not end.
    invokes_.erase(it);
    if (d.owner && d.ownerLife.expired()) continue;
    SafeCall("delayed call " + d.name, d.fn);
  }
}

// ---------------------------------------------------------------- input

GameObject* Engine::ButtonAt(float x, float y) const {
  GameObject* hit = nullptr;
  // Later scenes and later objects draw on top: the last hit wins.
  for (auto& s : scenes_) {
    if (s->unloading) continue;
    for (auto* o : s->AllObjects()) {
      if (!o->button || !o->button->interactable || !o->ActiveInHierarchy()) continue;
      float w = o->button->width, h = o->button->height;
      float px = 0.5f, py = 0.5f;
      // If either side is missing, both sides and the pivot come from the sprite; a button with
      // its own size is centred on its position.
      if ((w <= 0 || h <= 0) && o->sprite) {
        w = o->sprite->width;
        h = o->sprite->height;
        px = o->sprite->pivotX;
        py = o->sprite->pivotY;
      }
      Vec2 p = o->Position();
      Vec2 sc = o->WorldScale();
      // The absolute value keeps a mirrored button's width positive. A width of 100 at scale -2
      // and x = 240 covers 140 to 340, edges included.
      w *= std::abs(sc.x);
      h *= std::abs(sc.y);
      float left = p.x - w * px, bottom = p.y - h * py;
      if (x >= left && x <= left + w && y >= bottom && y <= bottom + h) hit = o;
    }
  }
  return hit;
}

void Engine::AddScroll(float x, float y, float dy) {
  // Several scrolls between two frames add up, while only the last point is kept.
  scrollQueued_ += dy;
  scrollPoint_ = {x, y};
}

void Engine::PointerDown(int64_t pointer, float x, float y) {
  if (presses_.Down(*this, pointer, {x, y})) pointerQueued_ = true;
}

void Engine::PointerMove(int64_t pointer, float x, float y) { presses_.Move(pointer, {x, y}); }
void Engine::PointerUp(int64_t pointer, float x, float y) { presses_.Up(*this, pointer, {x, y}); }

void Engine::PressAt(float x, float y) {
  // Its own pointer id, so a tap never takes over a finger that is down.
  constexpr int64_t kTap = -2;
  PointerDown(kTap, x, y);
  PointerUp(kTap, x, y);
}

bool Engine::PressButton(GameObject* obj, std::string* whyNot) {
  auto fail = [&](const std::string& why) {
    if (whyNot) *whyNot = why;
    return false;
  };
  if (!obj) return fail("no such object");
  if (!obj->button) return fail("object has no button");
  if (!obj->ActiveInHierarchy()) return fail("button is hidden");
  if (!obj->button->interactable) return fail("button is inactive");
  const std::string& handler = obj->button->handler;
  if (handler.empty()) return true;  // a button without a handler does nothing
  const auto* fn = Registry::Get().FindHandler(handler);
  // The part before the first dot names the behaviour to call: "Menu.OnPlay" looks for a "Menu" on
  // the same object.
  std::string type = handler.substr(0, handler.find('.'));
  Behaviour* target = obj->GetByTypeName(type);
  if (!fn || !target) {
    Log::Error("button " + obj->name() + ": no handler " + handler);
    // The press itself was valid, so a missing handler is logged but still reported as true.
    return true;
  }
  SafeCall(handler, [&] { (*fn)(*target); });
  return true;
}

// ---------------------------------------------------------------- random, sounds

int Engine::RandomRange(int lo, int hi) {
  // The distribution requires lo <= hi; with the swap, (3, 1) draws from 1 to 3, both ends
  // included.
  if (hi < lo) std::swap(lo, hi);
  std::uniform_int_distribution<int> dist(lo, hi);
  return dist(rng_);
}

void Engine::RecordSound(const std::string& kind, const std::string& key, int channel) {
  sounds_.push_back({kind, key, channel});
  // The 10001st entry drops the oldest 5000 and leaves 5001, so the list stays bounded when nobody
  // takes it.
  if (sounds_.size() > 10000) sounds_.erase(sounds_.begin(), sounds_.begin() + 5000);
}

std::vector<SoundStart> Engine::TakeSoundStarts() {
  auto out = std::move(sounds_);
  sounds_.clear();
  return out;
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

// Snapshots the behaviours for one pass; each call must be paired with EndPass. The object list is
// shared by all depths, which works because it is used up before this returns.
std::vector<Engine::LiveBehaviour>& Engine::TakePass() {
  if (passes_.size() <= static_cast<size_t>(passDepth_)) passes_.resize(passDepth_ + 1);
  auto& pass = passes_[passDepth_++];
  pass.clear();
  CollectObjects(passObjects_);
  for (auto* o : passObjects_)
    for (auto& b : o->behaviours()) pass.push_back({b.get(), o});
  return pass;
}

bool Engine::FreedInPass(const GameObject* o) const {
  return !freedInPass_.empty() && std::find(freedInPass_.begin(), freedInPass_.end(), o) != freedInPass_.end();
}

void Engine::RunStarts() {
  for (;;) {
    bool any = false;
    for (auto& lb : TakePass()) {
      // Checked before the behaviour is touched, since its memory may be gone; the object pointer
      // is only compared.
      if (FreedInPass(lb.o)) continue;
      Behaviour* b = lb.b;
      if (b->started_ || !b->gameObject()->ActiveInHierarchy()) continue;
      if (b->gameObject()->scene() && b->gameObject()->scene()->unloading) continue;
      if (!b->awoken_) {
        b->awoken_ = true;
        SafeCall(*b, "Awake", [b] { b->Awake(); });
      }
      // Set before the call, so a Start that throws, or one that steps the engine itself, is not
      // run twice.
      b->started_ = true;
      any = true;
      SafeCall(*b, "Start", [b] { b->Start(); });
    }
    EndPass();
    if (!any) break;  // a start may show objects or add new ones: run theirs too
  }
}

void Engine::RunUpdates() {
  for (auto& lb : TakePass()) {
    if (FreedInPass(lb.o)) continue;
    Behaviour* b = lb.b;
    // Something created during this pass gets its Start in the next frame and its first Update
    // after that.
    if (!b->started_ || !b->gameObject()->ActiveInHierarchy()) continue;
    SafeCall(*b, "Update", [b] { b->Update(); });
  }
  EndPass();
}

void Engine::AddLateUpdateHook(const std::string& name, FrameHook hook) {
  if (runningHooks_) {  // the running list stays as it is until the pass ends
    hooksAdded_.emplace_back(name, std::move(hook));
    return;
  }
  for (auto& h : lateHooks_)
    if (h.first == name) {
      // Replacing in place keeps the hook's position in the running order.
      h.second = std::move(hook);
      return;
    }
  lateHooks_.emplace_back(name, std::move(hook));
}

Engine::View Engine::ComputeView() const {
  float w = static_cast<float>(backend_->ScreenWidth());
  float h = static_cast<float>(backend_->ScreenHeight());
  // The 1280 x 1920 design area holds the 480 x 720 stage; the camera's size
  // decides how much of it the window shows.
  float designPerUnit = 1280.f / 480.f;
  float visibleDesignHeight = 2.f * camera.orthographicSize * 100.f;
  float pxPerDesign = h / visibleDesignHeight;
  float scale = designPerUnit * pxPerDesign;
  // With the default camera size 9.6, 1920 design units are visible. A 540 x 810 window then gives
  // scale 1.125 and origin (0, 810), so stage point (240, 360) lands on pixel (270, 405).
  return {scale, w * 0.5f - 240.f * scale, h * 0.5f + 360.f * scale};
}

Vec2 Engine::ScreenToStage(float px, float py) const {
  View v = ComputeView();
  return {(px - v.originX) / v.scale, (v.originY - py) / v.scale};
}

void Engine::Step() {
  ++frame_;
  // Cleared here and not at the end, so what a frame draws stays readable until the next step.
  guiRects.clear();
  guiTexts.clear();
  time_ += 1.0 / static_cast<double>(fps_);
  ApplyPending();
  pointerThisFrame_ = pointerQueued_;
  pointerQueued_ = false;
  scrollThisFrame_ = scrollQueued_;
  scrollQueued_ = 0.f;
  RunStarts();
  RunUpdates();
  RunInvokes();
  runningHooks_ = true;
  for (auto& h : lateHooks_) SafeCall(h.first, [&] { h.second(dt_); });
  // Must be false before the queued hooks are added, or they would be queued again into the list
  // being walked.
  runningHooks_ = false;
  for (auto& h : hooksAdded_) AddLateUpdateHook(h.first, std::move(h.second));
  hooksAdded_.clear();
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
  // Rounds to the nearest frame: at 30 a second, 0.06 s is 1.8 frames and runs 2, while 0.01 s
  // runs none.
  int n = static_cast<int>(seconds * fps_ + 0.5);
  RunFrames(n);
}

}  // namespace kelbo
