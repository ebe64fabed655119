/*
 * Builds timelines of timed steps and plays them against the engine's clock. Tween's functions
 * make steps, Timeline places them by start time, and TweenManager holds the timelines and
 * advances them from a late update hook. AdvanceTo turns elapsed time into whole passes plus a
 * position in the current one, ApplyAt picks the steps that position affects, and ApplyItem writes
 * the values. Building must be done before the first pass starts. Ending a timeline only clears
 * alive_; the manager removes it at the end of an advance.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"

namespace kelbo {
namespace {

// Frame times are sums of 1/fps; anything closer than this to a boundary is on it.
constexpr double kEps = 1e-6;

float Lerp(float a, float b, double e) {
  if (e >= 1.0) return b;  // land exactly on the end value
  if (e <= 0.0) return a;
  return static_cast<float>(a + (static_cast<double>(b) - a) * e);
}

// How far a step has come at position p, from 0 to 1. A step starting at 0.5 and lasting 0.25 is
// at 0.4 when p is 0.6. One with no length jumps from 0 to 1 at its start, which also avoids
// dividing by zero.
double Progress(double start, double duration, double p) {
  if (duration <= kEps) return p + kEps >= start ? 1.0 : 0.0;
  if (p >= start + duration - kEps) return 1.0;
  if (p <= start + kEps) return 0.0;
  return std::clamp((p - start) / duration, 0.0, 1.0);
}

}  // namespace

// ---------------------------------------------------------------- building

Timeline::Timeline(GameObject* owner) : owner_(owner) {
  if (owner) refs_.push_back(owner_);
}

void Timeline::CheckBuilding(const char* what) const {
  if (running_) throw std::logic_error(std::string("timeline already running: ") + what);
}

// Records the step's target once in refs_, which Touches and TargetsAlive go by, and stretches the
// timeline if the step ends later than the rest. The returned reference holds only until the next
// Add.
Timeline::Item& Timeline::Add(Step step, double start) {
  if (step.hasTarget_ && step.target_) {
    GameObject* o = step.target_.get();
    bool known = std::any_of(refs_.begin(), refs_.end(), [&](const ObjectRef& r) { return r.get() == o; });
    if (!known) refs_.push_back(step.target_);
  }
  Item it;
  it.step = std::move(step);
  it.start = start;
  duration_ = std::max(duration_, start + it.step.duration_);
  items_.push_back(std::move(it));
  return items_.back();
}

// Starts at the current end plus the step's own delay. On a timeline 1.0 long, a step of 0.5 with
// delay 0.2 starts at 1.2 and makes the length 1.7.
Timeline& Timeline::Append(Step step) {
  CheckBuilding("Append");
  double start = duration_ + step.delay_;
  lastStart_ = start;
  Add(std::move(step), start);
  return *this;
}

// Starts from lastStart_, which includes the delay of the step that set it. Join leaves lastStart_
// alone, so several joins in a row share the same base.
Timeline& Timeline::Join(Step step) {
  CheckBuilding("Join");
  double start = lastStart_ + step.delay_;
  Add(std::move(step), start);
  return *this;
}

// A negative time counts as 0. The step becomes the base for a following Join, while Append still
// goes to the end of the whole timeline.
Timeline& Timeline::Insert(float at, Step step) {
  CheckBuilding("Insert");
  double start = std::max(0.0, static_cast<double>(at)) + step.delay_;
  lastStart_ = start;
  Add(std::move(step), start);
  return *this;
}

// No step is added, only length, so a trailing interval holds back the end of the pass.
Timeline& Timeline::AppendInterval(float seconds) {
  CheckBuilding("AppendInterval");
  if (seconds > 0.f) duration_ += seconds;
  return *this;
}

Timeline& Timeline::PrependInterval(float seconds) {
  CheckBuilding("PrependInterval");
  if (seconds <= 0.f) return *this;
  // Everything placed so far moves by the same amount, lastStart_ too, so a later Join still lines
  // up with its step.
  for (auto& it : items_) it.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return *this;
}

// lastStart_ is not touched, so a Join after a callback still starts with the tween before it.
Timeline& Timeline::AppendCallback(std::function<void()> fn) {
  CheckBuilding("AppendCallback");
  Step s;
  s.call_ = std::move(fn);
  Add(std::move(s), duration_);
  return *this;
}

Timeline& Timeline::InsertCallback(float at, std::function<void()> fn) {
  CheckBuilding("InsertCallback");
  Step s;
  s.call_ = std::move(fn);
  Add(std::move(s), std::max(0.0, static_cast<double>(at)));
  return *this;
}

Timeline& Timeline::SetDelay(float seconds) {
  CheckBuilding("SetDelay");
  delay_ = seconds > 0.f ? seconds : 0.f;
  return *this;
}

Timeline& Timeline::SetEase(Ease ease) {
  CheckBuilding("SetEase");
  ease_ = ease;
  return *this;
}

Timeline& Timeline::SetLoops(int count, LoopType type) {
  // Any negative count means forever and 0 means once. Unlike the building calls, this may be used
  // while running; AdvanceTo handles a count lowered below the passes already done.
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Timeline& Timeline::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

// Values stay where they are and the completion callback is not called.
void Timeline::Kill() { alive_ = false; }

bool Timeline::Touches(const GameObject* o) const {
  return std::any_of(refs_.begin(), refs_.end(), [&](const ObjectRef& r) { return r.get() == o; });
}

// True with no refs at all, so a timeline without owner or targets is not dropped for that.
bool Timeline::TargetsAlive() const {
  return std::all_of(refs_.begin(), refs_.end(), [](const ObjectRef& r) { return static_cast<bool>(r); });
}

// ---------------------------------------------------------------- running

void Timeline::AdvanceTo(double elapsed) {
  // Takes the whole time since creation, not a frame's share. With delay 0.5, length 2 and elapsed
  // 5, r is 4.5: two passes are ended in full, then the third stands at t = 0.5, a quarter
  // through.
  elapsed_ = elapsed;
  double r = elapsed_ - delay_;
  if (r < -kEps) return;  // still in the start delay
  if (r < 0.0) r = 0.0;
  if (!running_) {
    // Closes the timeline for building, as the steps are sorted just once and ApplyAt relies on
    // that order.
    running_ = true;
    // Steps run in time order; steps starting together keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  }
  const bool forever = loops_ < 0;
  auto backwardPass = [&](int64_t pass) { return loopType_ == LoopType::Yoyo && pass % 2 == 1; };
  if (!forever && pass_ >= loops_) {  // loop count lowered below what has already run
    Finish();
    return;
  }

  const double T = duration_;
  if (T <= kEps) {
    // Nothing to spread over time: whole passes at once (one per frame when forever).
    int64_t goal = forever ? pass_ + 1 : loops_;
    while (pass_ < goal) {
      if (pass_ > 0 && loopType_ == LoopType::Restart) Rewind();
      bool back = backwardPass(pass_);
      // False means a callback ended the timeline or a target is gone; no further pass and no
      // completion then.
      if (!ApplyAt(back ? 0.0 : T, back)) return;
      ++pass_;
    }
    if (!forever) Finish();
    return;
  }

  int64_t target = static_cast<int64_t>(std::floor(r / T));
  double t = r - static_cast<double>(target) * T;
  if (T - t < kEps) {  // a hair before a pass end is the end
    ++target;
    t = 0.0;
  }
  if (t < 0.0) t = 0.0;
  if (forever && target - pass_ > 10000) {
    // A huge frame over a tiny loop: skip whole pairs of passes, nothing is lost.
    int64_t skip = target - pass_ - 10000;
    // An even skip keeps the direction of a yoyo: 10007 passes behind gives a skip of 7, cut to 6.
    pass_ += skip - skip % 2;
  }
  while (pass_ < target) {
    bool back = backwardPass(pass_);
    if (!ApplyAt(back ? 0.0 : T, back)) return;  // the pass ends: every step snaps
    ++pass_;
    if (!forever && pass_ >= loops_) {
      Finish();
      return;
    }
    // Not reached after the last pass, which leaves the end values in place.
    if (loopType_ == LoopType::Restart) Rewind();
  }
  bool back = backwardPass(pass_);
  double u = t / T;
  // The timeline's ease bends the position over the whole pass; each step's own ease comes on top
  // in ApplyItem. A backward pass a quarter through reads the ease at 0.75.
  double p = T * EaseValue(ease_, back ? 1.0 - u : u);
  ApplyAt(p, back);
}

bool Timeline::ApplyAt(double p, bool backward) {
  if (!backward) {
    for (auto& it : items_) {
      // The steps are sorted by start, so none of the later ones has begun either.
      if (it.start > p + kEps) break;
      double u = Progress(it.start, it.step.duration_, p);
      // A finished step is not written again, so it does not fight a later step on the same
      // property, and its callback does not fire twice in a pass.
      if (u == it.lastU) continue;
      if (!ApplyItem(it, u, false)) return false;
    }
  } else {
    // Backwards the earliest steps write last, so each property shows the step covering p.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& it = items_[i];
      // A negative lastU marks a step that has not run, so there is nothing to take back.
      if (it.lastU < 0.0) continue;
      double u = Progress(it.start, it.step.duration_, p);
      if (u == it.lastU) continue;
      if (!ApplyItem(it, u, true)) return false;
    }
  }
  return true;
}

// ---- the path of a shake (shared with shakes built on Tween::To)

std::vector<Vec2> MakeShakePoints(float strength, float vibrato, float randomness, float duration) {
  // Vibrato is shakes per second: 10 over 0.5 s gives 5 shakes, and 7 points with the zero at both
  // ends. At strength 10 their distances are 10, 8, 6, 4 and 2.
  int shakes = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
  std::vector<Vec2> pts;
  pts.reserve(static_cast<size_t>(shakes) + 2);
  pts.push_back({0.f, 0.f});
  int spread = static_cast<int>(std::lround(std::clamp(randomness, 0.f, 180.f)));
  double angle = Engine::Get().RandomRange(0, 359);
  for (int i = 1; i <= shakes; ++i) {
    // Each shake after the first swings to about the opposite side, off by up to spread degrees
    // either way.
    if (i > 1) angle += 180.0 + (spread > 0 ? Engine::Get().RandomRange(-spread, spread) : 0);
    double rad = angle * 3.14159265358979323846 / 180.0;
    double str = static_cast<double>(strength) * (shakes - i + 1) / shakes;  // fades towards the end
    pts.push_back({static_cast<float>(std::cos(rad) * str), static_cast<float>(std::sin(rad) * str)});
  }
  pts.push_back({0.f, 0.f});
  return pts;
}

// Shares u evenly over the legs between points. With 7 points there are 6 legs, so u = 0.25 gives
// x = 1.5: halfway from point 1 to point 2, before the leg's ease.
Vec2 ShakeOffset(const std::vector<Vec2>& pts, const std::optional<Ease>& legEase, double u) {
  if (u >= 1.0 || pts.size() < 2) return {0.f, 0.f};
  double legs = static_cast<double>(pts.size() - 1);
  double x = std::max(0.0, u) * legs;
  size_t leg = std::min(static_cast<size_t>(x), pts.size() - 2);
  double f = x - static_cast<double>(leg);
  if (legEase) f = EaseValue(*legEase, f);
  const Vec2& a = pts[leg];
  const Vec2& b = pts[leg + 1];
  return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)};
}


bool Timeline::ApplyItem(Item& it, double u, bool backward) {
  // Stored before anything is called, so a nested advance from a callback sees this step as done.
  it.lastU = u;
  Step& s = it.step;
  if (s.kind_ == Step::Kind::Callback) {
    // Callbacks fire only going forward; the backward passes of a yoyo are silent.
    if (!backward && u >= 1.0 && s.call_) {
      Engine::SafeCall("tween callback", s.call_);
      if (!alive_ || !TargetsAlive()) {
        alive_ = false;
        return false;
      }
    }
    return true;
  }
  GameObject* o = s.target_.get();
  if (s.kind_ != Step::Kind::Custom && !o) return true;  // gone: the whole timeline is dropped on its next check
  // The start value is read when the step first runs, not when it is built, so it picks up where
  // earlier steps left the object. It is never read again, so later passes repeat the same path.
  if (!it.started) {
    it.started = true;
    switch (s.kind_) {
      case Step::Kind::Move:
      case Step::Kind::MoveX:
      case Step::Kind::MoveY:
        it.from = o->Position();
        break;
      case Step::Kind::Shake:
        it.from = o->Position();
        it.shakePoints = MakeShakePoints(s.strength_, s.vibrato_, s.randomness_, s.duration_);
        break;
      case Step::Kind::Scale:
      case Step::Kind::ScaleX:
      case Step::Kind::ScaleY:
        it.from = o->localScale;
        break;
      case Step::Kind::Alpha:
        it.from = {o->GetAlpha(), 0.f};
        break;
      case Step::Kind::Custom:
        it.from = {s.get_ ? s.get_() : 0.f, 0.f};
        break;
      case Step::Kind::Callback:
        break;
    }
  }
  // A shake keeps its plain u here because ShakeOffset applies the ease to each leg instead.
  double e = s.kind_ == Step::Kind::Shake ? u : EaseValue(s.ease_.value_or(Ease::OutQuad), u);
  const Vec2& a = it.from;
  const Vec2& b = s.to_;
  switch (s.kind_) {
    case Step::Kind::Move:
      o->SetPosition({Lerp(a.x, b.x, e), Lerp(a.y, b.y, e)});
      break;
    case Step::Kind::MoveX:
      o->SetPositionX(Lerp(a.x, b.x, e));
      break;
    case Step::Kind::MoveY:
      // The single-value steps keep their end value in to_.x, hence b.x for y here and in ScaleY.
      o->SetPositionY(Lerp(a.y, b.x, e));
      break;
    case Step::Kind::Scale:
      o->localScale = {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e)};
      break;
    case Step::Kind::ScaleX:
      o->localScale.x = Lerp(a.x, b.x, e);
      break;
    case Step::Kind::ScaleY:
      o->localScale.y = Lerp(a.y, b.x, e);
      break;
    case Step::Kind::Alpha:
      o->SetAlpha(Lerp(a.x, b.x, e));
      break;
    case Step::Kind::Shake: {
      Vec2 off = ShakeOffset(it.shakePoints, s.ease_, e);
      o->SetPosition({a.x + off.x, a.y + off.y});
      break;
    }
    case Step::Kind::Custom:
      if (s.set_) s.set_(Lerp(a.x, b.x, e));
      break;
    case Step::Kind::Callback:
      break;
  }
  return true;
}

void Timeline::Rewind() {
  // Back to before the first step: every step that has run shows its from-value,
  // the earliest last; the next pass then runs every step (and callback) anew.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& it = items_[i];
    if (it.started && it.step.kind_ != Step::Kind::Callback) ApplyItem(it, 0.0, true);
  }
  // Must be -1 and not 0: a step at progress 0 would otherwise count as already shown and be
  // skipped.
  for (auto& it : items_) it.lastU = -1.0;
}

void Timeline::Finish() {
  if (!alive_) return;
  // Cleared before the callback, so the timeline no longer counts as running inside it and cannot
  // finish twice.
  alive_ = false;
  if (onComplete_) Engine::SafeCall("tween completion", onComplete_);
}

// ---------------------------------------------------------------- steps

Step Tween::MoveTo(GameObject* obj, Vec2 to, float duration) {
  // The base of the other step makers, which change the kind and their own fields. A negative
  // duration becomes 0, a jump to the end value.
  Step s;
  s.kind_ = Step::Kind::Move;
  s.target_ = obj;
  s.hasTarget_ = true;
  s.to_ = to;
  s.duration_ = std::max(0.f, duration);
  return s;
}

Step Tween::MoveXTo(GameObject* obj, float x, float duration) {
  Step s = MoveTo(obj, {x, 0.f}, duration);
  s.kind_ = Step::Kind::MoveX;
  return s;
}

Step Tween::MoveYTo(GameObject* obj, float y, float duration) {
  Step s = MoveTo(obj, {y, 0.f}, duration);
  s.kind_ = Step::Kind::MoveY;
  return s;
}

Step Tween::ScaleTo(GameObject* obj, Vec2 to, float duration) {
  Step s = MoveTo(obj, to, duration);
  s.kind_ = Step::Kind::Scale;
  return s;
}

Step Tween::ScaleXTo(GameObject* obj, float x, float duration) {
  Step s = MoveTo(obj, {x, 0.f}, duration);
  s.kind_ = Step::Kind::ScaleX;
  return s;
}

Step Tween::ScaleYTo(GameObject* obj, float y, float duration) {
  Step s = MoveTo(obj, {y, 0.f}, duration);
  s.kind_ = Step::Kind::ScaleY;
  return s;
}

Step Tween::FadeTo(GameObject* obj, float alpha, float duration) {
  Step s = MoveTo(obj, {alpha, 0.f}, duration);
  s.kind_ = Step::Kind::Alpha;
  return s;
}

Step Tween::Shake(GameObject* obj, float duration, float strength, float vibrato, float randomness) {
  Step s = MoveTo(obj, {0.f, 0.f}, duration);
  s.kind_ = Step::Kind::Shake;
  s.strength_ = strength;
  s.vibrato_ = vibrato;
  s.randomness_ = randomness;
  return s;
}

Step Tween::To(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
  Step s = MoveTo(owner, {end, 0.f}, duration);
  s.kind_ = Step::Kind::Custom;
  // With no owner the step is not tied to any object, and ApplyItem lets a Custom step run without
  // one.
  s.hasTarget_ = owner != nullptr;
  s.get_ = std::move(get);
  s.set_ = std::move(set);
  return s;
}

// ---------------------------------------------------------------- entry points

Timeline& Tween::Sequence(GameObject* owner) { return TweenManager::Get().Create(owner); }

Timeline& Tween::Play(Step step) {
  Timeline& t = Sequence(step.hasTarget_ ? step.target_.get() : nullptr);
  // The delay moves from the step to the timeline, so loops do not repeat it: a 1 s step delayed
  // by 0.5 waits once, then loops every 1 s rather than 1.5.
  float delay = step.delay_;
  step.delay_ = 0.f;
  t.Append(std::move(step));
  t.SetDelay(delay);
  return t;
}

int Tween::Kill(const GameObject* obj) { return TweenManager::Get().KillOn(obj); }
int Tween::RunningCount() { return TweenManager::Get().Running(); }
int Tween::RunningOn(const GameObject* obj) { return TweenManager::Get().RunningOn(obj); }

// ---------------------------------------------------------------- manager

TweenManager& TweenManager::Get() {
  // The engine's hooks own the manager, so a reset engine (which drops its
  // hooks) also drops every old timeline, and the next use hooks a new one in.
  static std::weak_ptr<TweenManager> current;
  std::shared_ptr<TweenManager> m = current.lock();
  if (!m) {
    Engine& engine = Engine::Get();
    m = std::make_shared<TweenManager>();
    current = m;
    engine.AddLateUpdateHook("kelbo.tweens", [m](float) { m->Advance(); });
    // Held weakly, so only the update hook keeps the manager alive.
    std::weak_ptr<TweenManager> weak = m;
    engine.AddDestroyHook([weak](GameObject* o) {
      if (auto mm = weak.lock()) mm->OnDestroyed(o);
    });
  }
  return *m;
}

// The list owns the timeline; the returned reference is good until it has ended and an advance
// removes it.
Timeline& TweenManager::Create(GameObject* owner) {
  std::shared_ptr<Timeline> t(new Timeline(owner));
  t->createdFrame_ = Engine::Get().FrameCount();
  t->createdTime_ = Engine::Get().Time();
  timelines_.push_back(t);
  return *t;
}

void TweenManager::Advance() {
  // Walk a copy: callbacks may start timelines, kill them or load scenes.
  // The copy's list is kept between frames (a nested advance makes its own).
  std::vector<std::shared_ptr<Timeline>> nested;
  auto& work = advancing_ ? nested : work_;
  const bool outer = !advancing_;
  advancing_ = true;
  work.assign(timelines_.begin(), timelines_.end());
  const int64_t frame = Engine::Get().FrameCount();
  // Read from the engine's clock (a sum of exact 1/fps steps) rather than
  // summing float frame times, so a step ends on the frame its time says.
  const double now = Engine::Get().Time();
  for (auto& t : work) {
    // A timeline made this frame waits for the next one. Its time still counts from its creation,
    // so no time is lost.
    if (!t->alive_ || t->createdFrame_ >= frame) continue;
    if (!t->TargetsAlive()) {
      t->alive_ = false;
      continue;
    }
    // A failure ends only this timeline; the others still advance.
    if (!Engine::SafeCall("tween", [&] { t->AdvanceTo(now - t->createdTime_); })) t->alive_ = false;
  }
  work.clear();
  if (outer) advancing_ = false;
  // The one place where entries leave the list. Kills only mark, so loops over the list stay
  // valid.
  std::erase_if(timelines_, [](const std::shared_ptr<Timeline>& t) { return !t->alive_; });
}

void TweenManager::OnDestroyed(GameObject* obj) {
  for (auto& t : timelines_)
    if (t->alive_ && t->Touches(obj)) t->alive_ = false;
}

int TweenManager::Running() const {
  return static_cast<int>(std::count_if(timelines_.begin(), timelines_.end(), [](auto& t) { return t->alive_; }));
}

int TweenManager::RunningOn(const GameObject* obj) const {
  return static_cast<int>(std::count_if(timelines_.begin(), timelines_.end(),
                                        [&](auto& t) { return t->alive_ && t->Touches(obj); }));
}

// Gives the number of timelines it ended, leaving out those already dead. A timeline that touches
// several objects ends as a whole, not just the steps on this one.
int TweenManager::KillOn(const GameObject* obj) {
  int n = 0;
  for (auto& t : timelines_)
    if (t->alive_ && t->Touches(obj)) {
      t->alive_ = false;
      ++n;
    }
  return n;
}

void TweenManager::KillAll() {
  for (auto& t : timelines_) t->alive_ = false;
}

}  // namespace kelbo
