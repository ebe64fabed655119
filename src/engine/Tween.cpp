#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/StepSchedule.h"

namespace kelbo {
namespace {

// Frame times are sums of 1/fps; anything closer than this to a boundary is on it.
constexpr double kEps = 1e-6;
constexpr double kForever = 1e300;

double Progress(double start, double duration, double p) {
  if (duration <= kEps) return p + kEps >= start ? 1.0 : 0.0;
  if (p >= start + duration - kEps) return 1.0;
  if (p <= start + kEps) return 0.0;
  return std::clamp((p - start) / duration, 0.0, 1.0);
}

}  // namespace

// ---------------------------------------------------------------- building

Step::Step(const Step& o)
    : action_(o.action_ ? o.action_->Clone() : nullptr),
      target_(o.target_),
      hasTarget_(o.hasTarget_),
      duration_(o.duration_),
      delay_(o.delay_),
      ease_(o.ease_),
      call_(o.call_) {}

Step& Step::operator=(const Step& o) {
  if (this != &o) *this = Step(o);
  return *this;
}

Step& Step::SetRelative() {
  if (!action_ || !action_->MakeRelative()) throw std::logic_error("only a move or a shake can be relative");
  return *this;
}

Timeline::Timeline(GameObject* owner) : owner_(owner) {
  if (owner) refs_.push_back(owner_);
}

void Timeline::CheckBuilding(const char* what) const {
  if (running_) throw std::logic_error(std::string("timeline already running: ") + what);
}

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
  Item& added = items_.back();
  if (openingNow_ && added.start <= kEps && added.step.duration_ <= kEps && added.step.action_) ApplyItem(added, 1.0, false);
  return added;
}

Timeline& Timeline::Append(Step step) {
  CheckBuilding("Append");
  double start = duration_ + step.delay_;
  lastStart_ = start;
  Add(std::move(step), start);
  return *this;
}

Timeline& Timeline::Join(Step step) {
  CheckBuilding("Join");
  double start = lastStart_ + step.delay_;
  Add(std::move(step), start);
  return *this;
}

Timeline& Timeline::Insert(float at, Step step) {
  CheckBuilding("Insert");
  double start = std::max(0.0, static_cast<double>(at)) + step.delay_;
  lastStart_ = start;
  Add(std::move(step), start);
  return *this;
}

Timeline& Timeline::AppendInterval(float seconds) {
  CheckBuilding("AppendInterval");
  if (seconds > 0.f) duration_ += seconds;
  return *this;
}

Timeline& Timeline::PrependInterval(float seconds) {
  CheckBuilding("PrependInterval");
  if (seconds <= 0.f) return *this;
  for (auto& it : items_) it.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return *this;
}

Timeline& Timeline::AppendCallback(std::function<void()> fn) {
  CheckBuilding("AppendCallback");
  Step s;
  s.call_ = std::move(fn);
  Add(std::move(s), duration_);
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

Timeline& Timeline::ApplyOpeningNow() {
  CheckBuilding("ApplyOpeningNow");
  if (delay_ > 0.0) throw std::logic_error("a timeline with a start delay cannot show its opening at once");
  openingNow_ = true;
  return *this;
}

Timeline& Timeline::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Timeline& Timeline::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

void Timeline::Kill() { alive_ = false; }

bool Timeline::Touches(const GameObject* o) const {
  return std::any_of(refs_.begin(), refs_.end(), [&](const ObjectRef& r) { return r.get() == o; });
}

bool Timeline::RestingScale(const GameObject* o, Vec2* scale, double ends[2], bool endless[2]) const {
  // Only steps that take time animate: a timeline that merely sets a scale
  // (and waits) leaves the object at that scale. A step's end is reckoned on
  // the plain clock, from when the timeline was made; one that loops forever
  // never ends.
  const double start = createdTime_ + delay_;
  const double lastPass = loops_ < 0 ? kForever : (loops_ - 1) * duration_;
  bool animates = false;
  for (const Item& it : items_) {
    Vec2 to;
    Axes axes;
    if (!it.step.action_ || it.step.target_.get() != o || !it.step.action_->ScaleEnd(&to, &axes)) continue;
    animates = animates || it.step.duration_ > kEps;
    const double end = start + lastPass + it.start + it.step.duration_;
    if (axes.x && end >= ends[0]) ends[0] = end, scale->x = to.x, endless[0] = loops_ < 0;
    if (axes.y && end >= ends[1]) ends[1] = end, scale->y = to.y, endless[1] = loops_ < 0;
  }
  return animates;
}

bool Timeline::TargetsAlive() const {
  return std::all_of(refs_.begin(), refs_.end(), [](const ObjectRef& r) { return static_cast<bool>(r); });
}

// ---------------------------------------------------------------- running

void Timeline::AdvanceTo(double elapsed) {
  elapsed_ = elapsed;
  double r = elapsed_ - delay_;
  if (r < -kEps) return;  // still in the start delay
  if (r < 0.0) r = 0.0;
  if (!running_) {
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
    if (loopType_ == LoopType::Restart) Rewind();
  }
  bool back = backwardPass(pass_);
  double u = t / T;
  double p = T * EaseValue(ease_, back ? 1.0 - u : u);
  ApplyAt(p, back);
}

bool Timeline::ApplyAt(double p, bool backward) {
  if (!backward) {
    for (auto& it : items_) {
      if (it.start > p + kEps) break;
      double u = Progress(it.start, it.step.duration_, p);
      if (u == it.lastU) continue;
      if (!ApplyItem(it, u, false)) return false;
    }
  } else {
    // Backwards the earliest steps write last, so each property shows the step covering p.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& it = items_[i];
      if (it.lastU < 0.0) continue;
      double u = Progress(it.start, it.step.duration_, p);
      if (u == it.lastU) continue;
      if (!ApplyItem(it, u, true)) return false;
    }
  }
  return true;
}

bool Timeline::ApplyItem(Item& it, double u, bool backward) {
  it.lastU = u;
  Step& s = it.step;
  if (!s.action_) {  // a callback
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
  if (s.action_->NeedsTarget() && !o) return true;  // gone: the whole timeline is dropped on its next check
  if (!it.started) {
    it.started = true;
    s.action_->Begin(o);
  }
  s.action_->Apply(o, u, s.ease_);
  return true;
}

void Timeline::Rewind() {
  // Back to before the first step: every step that has run shows its from-value,
  // the earliest last; the next pass then runs every step (and callback) anew.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& it = items_[i];
    if (it.started && it.step.action_) ApplyItem(it, 0.0, true);
  }
  for (auto& it : items_) it.lastU = -1.0;
}

void Timeline::Finish() {
  if (!alive_) return;
  alive_ = false;
  if (onComplete_) Engine::SafeCall("tween completion", onComplete_);
}

// ---------------------------------------------------------------- steps

Step Tween::Make(GameObject* target, std::unique_ptr<StepAction> action, float duration) {
  Step s;
  s.action_ = std::move(action);
  s.target_ = target;
  s.hasTarget_ = true;
  s.duration_ = std::max(0.f, duration);
  return s;
}

Step Tween::MoveTo(GameObject* obj, Vec2 to, float duration) { return Make(obj, MakeMoveAction(to, {}), duration); }
Step Tween::MoveXTo(GameObject* obj, float x, float duration) {
  return Make(obj, MakeMoveAction({x, 0.f}, {true, false}), duration);
}
Step Tween::MoveYTo(GameObject* obj, float y, float duration) {
  return Make(obj, MakeMoveAction({0.f, y}, {false, true}), duration);
}
Step Tween::MoveBy(GameObject* obj, Vec2 by, float duration) { return Make(obj, MakeMoveByAction(by), duration); }
Step Tween::ScaleTo(GameObject* obj, Vec2 to, float duration) { return Make(obj, MakeScaleAction(to, {}), duration); }
Step Tween::ScaleXTo(GameObject* obj, float x, float duration) {
  return Make(obj, MakeScaleAction({x, 0.f}, {true, false}), duration);
}
Step Tween::ScaleYTo(GameObject* obj, float y, float duration) {
  return Make(obj, MakeScaleAction({0.f, y}, {false, true}), duration);
}
Step Tween::FadeTo(GameObject* obj, float alpha, float duration) { return Make(obj, MakeFadeAction(alpha), duration); }
Step Tween::Shake(GameObject* obj, float duration, float strength, float vibrato, float randomness) {
  return Make(obj, MakeShakeAction(duration, strength, vibrato, randomness), duration);
}
Step Tween::To(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
  Step s = Make(owner, MakeFloatAction(std::move(get), std::move(set), end), duration);
  s.hasTarget_ = owner != nullptr;
  return s;
}

// ---------------------------------------------------------------- entry points

Timeline& Tween::Sequence(GameObject* owner) { return TweenManager::Get().Create(owner); }

Timeline& Tween::Play(Step step) {
  Timeline& t = Sequence(step.hasTarget_ ? step.target_.get() : nullptr);
  float delay = step.delay_;
  step.delay_ = 0.f;
  t.Append(std::move(step));
  t.SetDelay(delay);
  return t;
}

int Tween::Kill(const GameObject* obj) { return TweenManager::Get().KillOn(obj); }
int Tween::RunningCount() { return TweenManager::Get().Running(); }
int Tween::RunningOn(const GameObject* obj) { return TweenManager::Get().RunningOn(obj); }
bool Tween::RestingScale(const GameObject* obj, Vec2* scale, bool* forever) {
  return TweenManager::Get().RestingScale(obj, scale, forever);
}

// ---------------------------------------------------------------- manager

namespace {
// The tweens' pass does nothing while no timeline runs.
const bool kQuietWhenStill = StepSchedule::QuietHook("kelbo.tweens", [] { return Tween::RunningCount() == 0; });
}  // namespace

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
    std::weak_ptr<TweenManager> weak = m;
    engine.AddDestroyHook([weak](GameObject* o) {
      if (auto mm = weak.lock()) mm->OnDestroyed(o);
    });
  }
  return *m;
}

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
    if (!t->alive_ || t->createdFrame_ >= frame) continue;
    if (!t->TargetsAlive()) {
      t->alive_ = false;
      continue;
    }
    if (!Engine::SafeCall("tween", [&] { t->AdvanceTo(now - t->createdTime_); })) t->alive_ = false;
  }
  work.clear();
  if (outer) advancing_ = false;
  std::erase_if(timelines_, [](const std::shared_ptr<Timeline>& t) { return !t->alive_; });
  ApplyRelative();
}

void TweenManager::AddRelative(GameObject* obj, uint64_t step, Vec2 last, Vec2 offset) {
  auto lit = std::find_if(layers_.begin(), layers_.end(), [&](auto& l) { return l.first.get() == obj; });
  if (lit == layers_.end()) {
    layers_.emplace_back(ObjectRef(obj), Layer{});
    lit = layers_.end() - 1;
  }
  Layer& layer = lit->second;
  layer.touched = true;
  auto eit = std::find_if(layer.entries.begin(), layer.entries.end(), [&](auto& e) { return e.first == step; });
  if (eit == layer.entries.end())
    layer.entries.push_back({step, {last, offset}});  // what it wrote before is in the position already
  else
    eit->second.now = offset;
}

void TweenManager::ApplyRelative() {
  // Layers nobody wrote to this frame end: the position keeps what they did.
  std::erase_if(layers_, [](auto& l) { return !l.first || !l.second.touched; });
  for (auto& [ref, layer] : layers_) {
    GameObject* o = ref.get();
    layer.touched = false;
    Vec2 pos = o->Position();
    // An axis someone else wrote since is the new base; otherwise the base stays.
    if (layer.fresh || pos.x != layer.written.x) layer.base.x = pos.x;
    if (layer.fresh || pos.y != layer.written.y) layer.base.y = pos.y;
    layer.fresh = false;
    Vec2 sum{};
    for (auto& [id, e] : layer.entries) {
      sum.x += e.now.x - e.baked.x;
      sum.y += e.now.y - e.baked.y;
    }
    o->SetPosition({layer.base.x + sum.x, layer.base.y + sum.y});
    layer.written = o->Position();
  }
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

bool TweenManager::RestingScale(const GameObject* obj, Vec2* scale, bool* forever) const {
  // Per axis, the step that ends last sets it (of two that end together, the
  // newer timeline's: it writes last).
  double ends[2] = {-kForever, -kForever};
  bool endless[2] = {false, false};
  Vec2 rest = *scale;
  bool animates = false;
  for (auto& t : timelines_)
    if (t->alive_ && t->Touches(obj)) animates = t->RestingScale(obj, &rest, ends, endless) || animates;
  if (animates) *scale = rest;
  if (forever) *forever = animates && (endless[0] || endless[1]);
  return animates;
}

int TweenManager::KillOn(const GameObject* obj) {
  int n = 0;
  for (auto& t : timelines_)
    if (t->alive_ && t->Touches(obj)) {
      t->alive_ = false;
      ++n;
    }
  return n;
}

}  // namespace kelbo
