#pragma once
// Tweens and timelines: every animation of the game is a timeline of steps.
//
// Quick use
//   auto& t = Tween::Sequence(obj);                     // runs by itself from the next frame
//   t.Append(Tween::ScaleTo(obj, {0.5f, 0.5f}, 0))      // 0 s: set at once when it first runs
//    .Append(Tween::ScaleTo(obj, {1.2f, 1.2f}, 0.3f))   // then 0.3 s (OutQuad unless told)
//    .Join(Tween::FadeTo(obj, 1.f, 0.3f))               // together with the previous step
//    .Append(Tween::MoveYTo(obj, y0, 0.4f).SetEase(Ease::OutCubic))
//    .SetEase(Ease::InOutQuart)                         // warps the whole timeline's clock
//    .SetDelay(0.5f)                                    // start delay, waited once
//    .SetLoops(-1, LoopType::Yoyo)                      // -1 = forever; Restart is the default
//    .OnComplete([=] { ... });
//   Tween::Play(Tween::FadeTo(obj, 0.f, 1.f).SetEase(Ease::InOutQuint));  // one step on its own
//   Tween::Sequence(obj).SetDelay(1.f).OnComplete(fn);  // an empty timeline: fn after 1 s
//
// Steps (Tween::MoveTo ... Tween::Shake) are plain descriptions; nothing moves
// until a step goes into a timeline. A step tweens from the value its target
// has when the step FIRST RUNS (not when it was made) to its end value over its
// duration; a 0 s step sets the end value when the timeline first reaches it.
// A delay set on a step before it goes in is a pause in front of it inside the
// timeline (repeated on every loop); Tween::Play turns it into the start delay.
//
// Clocks. A timeline of one pass length T with curve C stands, t seconds after
// its start delay, where its plain clock stands at T * C(t / T); the step that
// covers that point applies its own curve (OutQuad by default) to its local
// time. Without SetEase a timeline runs its clock linearly. Time is kept as a
// whole, so loops and steps hand their unused time on and never drift.
//
// Life. A timeline made during frame N first advances on frame N+1; its clock
// is the engine time since it was made, so headless runs are exact. All running
// timelines advance once per frame (engine late-update hook) in creation
// order: when two set the same property, the later one writes last. None is
// stopped by another. A timeline is dropped when it ends (after OnComplete),
// when Kill is called, or when its owner or any step target is destroyed
// (its scene unloaded); a dropped timeline runs no further callbacks.
// Callbacks run through Engine::SafeCall: an error is logged, the game goes on.
// The Timeline& handed back is for configuring right away; keep Handle() if
// you need to look at it later.
//
// Loops. Restart jumps back (every step shows its from-value again) and plays
// from the start; Yoyo plays forwards and backwards in turn, so an even count
// ends where it began. Callback steps fire on forward passes only.
//
// Shake: the position moves around the point the object has when the shake
// first runs, by `vibrato` shakes per second, each shake reversing the one
// before when randomness is 0 (the first direction is drawn from the engine's
// seeded generator; randomness r in degrees bends each turn by up to +-r),
// its strength fading to 0, ending exactly at that point. Its legs are linear
// unless a curve is set on the step (the curve then shapes each leg).
//
// Relative steps (MoveBy, or a move or shake with SetRelative) add their
// change onto what other timelines write the same frame, so a small shake can
// ride on a drop that another timeline runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/TweenSteps.h"
#include "engine/Types.h"

namespace kelbo {

enum class LoopType { Restart, Yoyo };

class Step {
 public:
  Step() = default;  // does nothing; use the Tween:: makers
  Step(const Step& o);
  Step& operator=(const Step& o);
  Step(Step&&) = default;
  Step& operator=(Step&&) = default;

  Step& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Step& SetDelay(float seconds) {
    delay_ = seconds > 0.f ? seconds : 0.f;
    return *this;
  }
  // A position step (move or shake) that adds its change to whatever else
  // moves the object instead of writing the position outright.
  Step& SetRelative();
  float Duration() const { return duration_; }

 private:
  friend class Tween;
  friend class Timeline;
  std::unique_ptr<StepAction> action_;  // none: a callback step
  ObjectRef target_;
  bool hasTarget_ = false;
  float duration_ = 0.f;
  float delay_ = 0.f;
  std::optional<Ease> ease_;
  std::function<void()> call_;
};

class Timeline : public std::enable_shared_from_this<Timeline> {
 public:
  // Building; only before the timeline first runs (afterwards: std::logic_error).
  Timeline& Append(Step step);                // after everything so far (plus the step's delay)
  Timeline& Join(Step step);                  // starts with the previous step (plus the step's delay)
  Timeline& Insert(float at, Step step);      // at a fixed time in the timeline
  Timeline& AppendInterval(float seconds);    // a pause at the end
  Timeline& PrependInterval(float seconds);   // a pause before everything
  Timeline& AppendCallback(std::function<void()> fn);
  Timeline& SetDelay(float seconds);          // start delay, waited once (not per loop)
  Timeline& SetEase(Ease ease);               // the timeline's own curve (Linear when unset)
  // Steps added from now on that start at 0 s and last 0 s are shown as they
  // are added, so the frame that makes the timeline already shows its opening
  // (the timeline itself first runs on the next frame). Not with a start delay.
  Timeline& ApplyOpeningNow();
  // Any time until it ends.
  Timeline& SetLoops(int count, LoopType type = LoopType::Restart);  // count < 0: forever
  Timeline& OnComplete(std::function<void()> fn);

  float Duration() const { return static_cast<float>(duration_); }  // one pass, without the start delay
  void Kill();  // stops where it stands; OnComplete does not run
  std::weak_ptr<Timeline> Handle() { return weak_from_this(); }

 private:
  friend class TweenManager;
  struct Item {
    Step step;
    double start = 0.0;
    bool started = false;
    double lastU = -1.0;  // progress last applied in this pass; < 0 = not yet
  };

  explicit Timeline(GameObject* owner);
  Item& Add(Step step, double start);
  void CheckBuilding(const char* what) const;
  bool Touches(const GameObject* o) const;
  // Sets each axis of *scale a scale step on o ends later than ends[axis] (and that end).
  bool RestingScale(const GameObject* o, Vec2* scale, double ends[2], bool endless[2]) const;
  bool TargetsAlive() const;
  void AdvanceTo(double elapsed);  // seconds since it was made
  bool ApplyAt(double p, bool backward);
  bool ApplyItem(Item& it, double u, bool backward);
  void Rewind();
  void Finish();

  ObjectRef owner_;
  std::vector<ObjectRef> refs_;  // owner and step targets: any gone = timeline dropped
  std::vector<Item> items_;
  double duration_ = 0.0;
  double lastStart_ = 0.0;
  double delay_ = 0.0;
  Ease ease_ = Ease::Linear;
  bool openingNow_ = false;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onComplete_;
  double elapsed_ = 0.0;
  int64_t pass_ = 0;
  bool running_ = false;
  bool alive_ = true;
  int64_t createdFrame_ = 0;
  double createdTime_ = 0.0;
};

class Tween {
 public:
  // A new running timeline. `owner` ties it to an object's life (may be null).
  static Timeline& Sequence(GameObject* owner = nullptr);
  // One step on its own: Linear timeline clock, the step's own curve, and the
  // step's delay as the start delay.
  static Timeline& Play(Step step);

  // World position (both axes, or one).
  static Step MoveTo(GameObject* obj, Vec2 to, float duration);
  static Step MoveXTo(GameObject* obj, float x, float duration);
  static Step MoveYTo(GameObject* obj, float y, float duration);
  // Local scale (both axes, or one).
  static Step ScaleTo(GameObject* obj, Vec2 to, float duration);
  static Step ScaleXTo(GameObject* obj, float x, float duration);
  static Step ScaleYTo(GameObject* obj, float y, float duration);
  // Alpha of the sprite's colour, else the label's.
  static Step FadeTo(GameObject* obj, float alpha, float duration);
  static Step Shake(GameObject* obj, float duration, float strength, float vibrato = 10.f, float randomness = 0.f);
  // By an offset from where the object is when the step first runs, riding on
  // whatever else moves it (a relative move).
  static Step MoveBy(GameObject* obj, Vec2 by, float duration);
  // Any float: read when the step first runs, written each frame. `owner` ties
  // it to an object's life (may be null).
  static Step To(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration);

  static int Kill(const GameObject* obj);  // stops every timeline that touches obj; returns how many
  static int RunningCount();
  static int RunningOn(const GameObject* obj);
  // The local scale obj comes to rest at when the running timelines that
  // scale it end (per axis, the scale step that ends last), in *scale;
  // false, leaving it, when none animates its scale. The drawing draws the
  // frames in between from the picture made at that size.
  // *forever: the rest is that of a timeline that loops forever (so never
  // comes).
  static bool RestingScale(const GameObject* obj, Vec2* scale, bool* forever = nullptr);

 private:
  static Step Make(GameObject* target, std::unique_ptr<StepAction> action, float duration);
};

// The list of running timelines of the current engine. It is made on first use
// and hooks itself into that engine; a reset engine comes with a fresh one.
class TweenManager {
 public:
  static TweenManager& Get();
  Timeline& Create(GameObject* owner);
  void Advance();                     // once per frame, from the engine's late-update hook
  void OnDestroyed(GameObject* obj);  // from the engine's destroy hook
  int Running() const;
  int RunningOn(const GameObject* obj) const;
  bool RestingScale(const GameObject* obj, Vec2* scale, bool* forever) const;
  int KillOn(const GameObject* obj);
  // A relative step's offset this frame; `last` is the one it wrote before.
  void AddRelative(GameObject* obj, uint64_t step, Vec2 last, Vec2 offset);

 private:
  // Relative changes of one object's position, applied once every timeline
  // has run: onto what other writers left this frame, else onto the position
  // as it was without them. A layer ends on the first frame no relative step
  // writes to it (the position then keeps what they did).
  struct Layer {
    struct Entry {
      Vec2 baked;  // offset already in the position when the layer began
      Vec2 now;
    };
    std::vector<std::pair<uint64_t, Entry>> entries;
    Vec2 base, written;
    bool fresh = true;
    bool touched = false;
  };
  void ApplyRelative();
  std::vector<std::shared_ptr<Timeline>> timelines_;
  std::vector<std::pair<ObjectRef, Layer>> layers_;
  std::vector<std::shared_ptr<Timeline>> work_;  // Advance's copy, kept between frames
  bool advancing_ = false;
};

}  // namespace kelbo
