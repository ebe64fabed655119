#pragma once
// The engine: owns the loaded scenes and runs the frame loop at a fixed
// logical step (Step): input first, then scene changes, starts, updates,
// delayed calls and late hooks. It catches every error raised inside game code
// so the game goes on (the error goes to the log). Its parts, each in its own
// files:
//   RunLoop          polls the window, runs the fixed steps, draws (window and driver)
//   InputQueue       every input (pointers, keys, pad, the driver) waiting for the next step
//   PressTracker     when a pointer presses a button
//   Buttons          where a press becomes a handler call (Buttons::Press)
//   SceneStack       the loaded scenes, the live-scene view and its look-ups,
//                    and the changes asked for
//   SceneLoader      layouts to objects
//   SceneReferences  where a scene's references are filled, before any Awake
//   Services         behaviours reached by a name (the fader)
//   DelayedCalls     Behaviour::Invoke
//   RandomSource, SoundLog, StageView (camera, stage to pixels, GUI lists)
//   ClassState       where class-wide state is reset (ClassState::ResetAll)
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/DelayedCalls.h"
#include "engine/GameObject.h"
#include "engine/InputQueue.h"
#include "engine/PressTracker.h"
#include "engine/RandomSource.h"
#include "engine/Scene.h"
#include "engine/SceneStack.h"
#include "engine/Services.h"
#include "engine/SoundLog.h"
#include "engine/StageView.h"

namespace kelbo {

class Engine {
 public:
  // The single engine. Reset builds a clean world (tests, each run).
  static Engine& Get();
  static void Reset(std::unique_ptr<Backend> backend);

  Backend& backend() { return *backend_; }
  bool devMode = false;

  // ---- scenes (requests are carried out between frames) ----
  void LoadScene(const std::string& name);          // as the only scene
  void LoadSceneAdditive(const std::string& name);  // on top
  // Gone with the next frame. From this call on the scene counts as gone
  // everywhere: look-ups, presses, updates, drawing and the image release
  // pass skip it; only its objects' destruction is left for the next frame.
  void UnloadScene(const std::string& name);
  void Destroy(GameObject* obj);                    // gone with the next frame
  void ReleaseUnusedResources();
  // Pictures of sprites and particle bursts in scenes that are not unloading.
  std::set<std::string> ImagesInUse() const;
  // Builds a scene from a layout object at once (tests, tools).
  Scene* LoadSceneNow(const std::string& name, bool additive);
  std::string ActiveSceneName() const;  // the current full scene
  std::vector<std::string> OverlayNames() const;
  bool IsSceneLoaded(const std::string& name) const;
  bool HasPendingSceneChange() const { return scenes_.HasRequests(); }
  // A full scene change asked for and not yet carried out.
  bool HasPendingFullSceneLoad() const;
  // The live scenes and their look-ups (TopScene, CurrentScreen, Overlay).
  const SceneStack& scenes() const { return scenes_; }
  // Objects that survive every full scene change.
  void DontDestroyOnLoad(GameObject* rootObject);
  const Scene* PersistentSceneIfAny() const;
  GameObject* CreatePersistentObject(const std::string& name);

  // ---- finding objects among the live scenes (SceneStack::Find) ----
  GameObject* Find(const std::string& nameOrPath, Match match = Match::Any) const {
    return scenes_.Find(nameOrPath, match);
  }
  Services& services() { return services_; }
  // Every object of the scenes that are not unloading, in drawing order.
  std::vector<GameObject*> AllObjects() const;
  // The same into a list kept by the caller, so a frame allocates nothing.
  void CollectObjects(std::vector<GameObject*>& out) const;

  // ---- time ----
  double Time() const { return time_; }
  float DeltaTime() const { return dt_; }
  int64_t FrameCount() const { return frame_; }
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const { return fps_; }

  // ---- delayed calls ----
  void Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(Behaviour* owner, const std::string& name);

  // ---- input ----
  // Every input (pointers, wheel, keys, pad, the driver's presses) waits in
  // the queue; Step hands it to the game before anything else, oldest first.
  // An input whose handler asks for a scene change (an overlay opening) is
  // the last one taken in that step: the rest waits for the next step, where
  // it meets the new overlay and its veil.
  void QueueInput(const InputEvent& event) { input_.Push(event); }
  // Hands over what waits now, between steps: the scripted driver's press
  // runs where a player's tap between two frames would.
  void HandOverInput() { DeliverInput(); }
  // The primary pointer landed (or the driver tapped) in the step before this
  // one's updates: a story line advances.
  bool PrimaryPressedThisFrame() const { return pointerThisFrame_; }
  bool IsPrimaryPointer(int64_t pointer) const { return presses_.IsPrimary(pointer); }
  int PointersDown() const { return presses_.PointersDown(); }
  GameObject* ButtonAt(float stageX, float stageY) const;

  // ---- random draws: one seeded generator ----
  void Seed(uint32_t seed) { random_.Seed(seed); }
  int RandomRange(int minInclusive, int maxInclusive) { return random_.Range(minInclusive, maxInclusive); }

  // ---- sounds started (kept for the driver and tests) ----
  void RecordSound(const std::string& kind, const std::string& key, int channel) {
    sounds_.Record(kind, key, channel);
  }
  std::vector<SoundStart> TakeSoundStarts() { return sounds_.Take(); }
  const std::vector<SoundStart>& SoundStarts() const { return sounds_.All(); }

  // ---- drawing ----
  Camera camera;
  std::vector<GuiRect> guiRects;  // cleared at the start of each frame
  std::vector<GuiText> guiTexts;
  // Stage (480 x 720 units, origin bottom left) to window pixels and back.
  using View = StageView;
  View ComputeView() const;
  Vec2 ScreenToStage(float px, float py) const { return ComputeView().ToStage(px, py); }
  // What the screen shows in stage units, and the part of it clear of a
  // notch or a home indicator (insets in window pixels: top, right, bottom,
  // left). Anchored objects follow them from the step after a change.
  StageRect VisibleRect() const;
  StageRect SafeRect() const;
  void SetSafeInsets(float top, float right, float bottom, float left);
  void ApplyAnchors();

  // ---- quiet steps (StepSchedule) ----
  // Input waits for the next step (events, or a tap its handlers raised).
  bool InputQueued() const { return !input_.Empty(); }
  bool TapPending() const { return pointerQueued_ || pointerThisFrame_; }
  const DelayedCalls& delayedCalls() const { return delays_; }
  void ForEachLateHook(const std::function<void(const std::string&)>& fn) const;
  // Advances the clock as Step does, for a step in which nothing would
  // happen (StepSchedule decides which); the GUI lists stay as drawn.
  void PassQuietStep();

  // ---- running ----
  void Step();  // one logical frame
  void RunFrames(int n);
  void RunSeconds(double seconds);
  // Runs fn; an exception is caught and written to the log as an error line.
  static bool SafeCall(const std::string& what, const std::function<void()>& fn);
  // The same for a behaviour's own call; "Type.phase" is only spelled out
  // when the call fails, so a frame builds no names.
  static bool SafeCall(const Behaviour& b, const char* phase, const std::function<void()>& fn);

  // Hooks other engine parts use (tweens, fader drawing, lists).
  using FrameHook = std::function<void(float dt)>;
  void AddLateUpdateHook(const std::string& name, FrameHook hook);
  using DestroyHook = std::function<void(GameObject*)>;
  void AddDestroyHook(DestroyHook hook) { destroyHooks_.push_back(std::move(hook)); }

  ~Engine();

 private:
  Engine();
  // The behaviours of the step's passes over the objects (Engine.cpp).
  struct Passes;
  void ApplyPending();
  void DestroyScene(Scene* s);
  void DestroyObjectTree(GameObject* o);
  void AwakeScene(Scene* s);
  void RunStarts();
  void RunUpdates();

  std::unique_ptr<Backend> backend_;
  SceneStack scenes_;
  Services services_;
  DelayedCalls delays_;
  std::vector<std::pair<std::string, FrameHook>> lateHooks_;
  std::vector<std::pair<std::string, FrameHook>> hooksAdded_;  // while the hooks run
  bool runningHooks_ = false;
  std::unique_ptr<Passes> passes_;
  std::vector<GameObject*> downObjects_;  // kept between presses: a tap allocates nothing
  std::vector<GameObject*> anchorObjects_;  // kept between steps: anchoring allocates nothing
  std::vector<DestroyHook> destroyHooks_;
  SoundLog sounds_;
  RandomSource random_;
  double time_ = 0.0;
  float dt_ = 1.f / 30.f;
  int fps_ = 30;
  int64_t frame_ = 0;
  float safeInsets_[4] = {0, 0, 0, 0};
  void DeliverInput();
  void Deliver(const InputEvent& event);
  // A pointer at stage coordinates, told apart by id (PressTracker).
  void PointerDown(int64_t pointer, Vec2 at);
  void Scroll(Vec2 at, float dy, bool drag);
  InputQueue input_;
  PressTracker presses_;
  bool pointerQueued_ = false;
  bool pointerThisFrame_ = false;
};

}  // namespace kelbo
