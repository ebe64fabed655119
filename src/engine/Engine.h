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
#include "engine/GameObject.h"
#include "engine/InputQueue.h"
#include "engine/Scene.h"
#include "engine/SceneStack.h"
#include "engine/SoundLog.h"
#include "engine/StageView.h"

namespace kelbo {

class Behaviour;
class DelayedCalls;
class Services;

class Engine {
 public:
  // The single engine. Reset builds a clean world (tests, each run).
  static Engine& Get();
  static void Reset(std::unique_ptr<Backend> backend);

  Backend& backend();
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
  // Builds a scene from a layout object at once: how the step carries out a
  // load request (tests call it to hold a scene before its first step).
  Scene* LoadSceneNow(const std::string& name, bool additive);
  std::string ActiveSceneName() const;  // the current full scene
  std::vector<std::string> OverlayNames() const;
  bool HasPendingSceneChange() const;
  // A full scene change asked for and not yet carried out.
  bool HasPendingFullSceneLoad() const;
  // The live scenes and their look-ups (TopScene, CurrentScreen, Overlay).
  const SceneStack& scenes() const;
  // Objects that survive every full scene change.
  void DontDestroyOnLoad(GameObject* rootObject);
  const Scene* PersistentSceneIfAny() const;
  GameObject* CreatePersistentObject(const std::string& name);

  // ---- finding objects among the live scenes (SceneStack::Find) ----
  GameObject* Find(const std::string& nameOrPath, Match match = Match::Any) const;
  Services& services();
  // Every object of the scenes that are not unloading, in drawing order.
  std::vector<GameObject*> AllObjects() const;
  // The same into a list kept by the caller, so a frame allocates nothing.
  void CollectObjects(std::vector<GameObject*>& out) const;

  // ---- time ----
  double Time() const;
  float DeltaTime() const;
  int64_t FrameCount() const;
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const;

  // ---- delayed calls ----
  void Invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(Behaviour* owner, const std::string& name);

  // ---- input ----
  // Every input (pointers, wheel, keys, pad, the driver's presses) waits in
  // the queue; Step hands it to the game before anything else, oldest first.
  // An input whose handler asks for a scene change (an overlay opening) is
  // the last one taken in that step: the rest waits for the next step, where
  // it meets the new overlay and its veil.
  void QueueInput(const InputEvent& event);
  // Hands over what waits now, between steps: the scripted driver's press
  // runs where a player's tap between two frames would.
  void HandOverInput();
  // The primary pointer landed (or the driver tapped) in the step before this
  // one's updates: a story line advances.
  bool PrimaryPressedThisFrame() const;
  int PointersDown() const;
  GameObject* ButtonAt(float stageX, float stageY) const;

  // ---- random draws: one seeded generator ----
  void Seed(uint32_t seed);
  int RandomRange(int minInclusive, int maxInclusive);

  // ---- sounds started (kept for the driver and tests) ----
  void RecordSound(const std::string& kind, const std::string& key, int channel);
  std::vector<SoundStart> TakeSoundStarts();

  // ---- drawing ----
  Camera camera;
  std::vector<GuiRect> guiRects;  // cleared at the start of each frame
  std::vector<GuiText> guiTexts;
  // Stage (480 x 720 units, origin bottom left) to window pixels and back.
  using View = StageView;
  View ComputeView() const;
  Vec2 ScreenToStage(float px, float py) const;
  // What the screen shows in stage units, and the part of it clear of a
  // notch or a home indicator (insets in window pixels: top, right, bottom,
  // left). Anchored objects follow them from the step after a change.
  StageRect VisibleRect() const;
  StageRect SafeRect() const;
  void SetSafeInsets(float top, float right, float bottom, float left);

  // ---- quiet steps (StepSchedule) ----
  // Input waits for the next step (events, or a tap its handlers raised).
  bool InputQueued() const;
  bool TapPending() const;
  const DelayedCalls& delayedCalls() const;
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
  void AddDestroyHook(DestroyHook hook);

  ~Engine();

 private:
  Engine();
  // The parts and the state behind the calls above, and the step's own
  // passes (Engine.cpp).
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kelbo
