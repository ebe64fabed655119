/*
 * Turns a step's progress into values on an object: each action stores its start in Begin, and
 * Apply eases the progress and interpolates from that start to the end. Apply does not build on
 * the previous frame's result, so progress may jump or run backwards, but Begin must come first.
 * Moves and shakes share one writer, which sets the position or hands an offset to the
 * TweenManager. The factory functions at the end give these private classes out as StepAction
 * pointers.
 */
#include "engine/TweenSteps.h"
#include "engine/Redraw.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace kelbo {
namespace {

// A curve value outside 0 to 1 is held at the nearer end. In between, 10 to 30 at e = 0.25 gives
// 15.
float Lerp(float a, float b, double e) {
  if (e >= 1.0) return b;  // land exactly on the end value
  if (e <= 0.0) return a;
  return static_cast<float>(a + (static_cast<double>(b) - a) * e);
}

double Eased(double u, const std::optional<Ease>& ease) { return EaseValue(ease.value_or(Ease::OutQuad), u); }

// Self must be the deriving class itself: the static_cast relies on it, and its copy constructor
// then takes every member along.
template <class Self>
class Cloneable : public StepAction {
 public:
  std::unique_ptr<StepAction> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

// Writes a position as the start point plus an offset; relative, the offset
// goes to the object's layer of relative changes (applied after every
// timeline has run this frame, see TweenManager).
class PositionWriter {
 public:
  void Begin(GameObject* o) {
    from_ = o->Position();
    last_ = {};
    static uint64_t ids = 0;
    // A new id per start lets the manager tell this run's offset from that of another step or an
    // earlier run.
    id_ = ++ids;
  }
  Vec2 from() const { return from_; }
  void Write(GameObject* o, Vec2 offset) {
    if (relative)
      TweenManager::Get().AddRelative(o, id_, last_, offset);
    else
      o->SetPosition({from_.x + offset.x, from_.y + offset.y});
    // Stored after the call above, which needs the previous offset and not the new one.
    last_ = offset;
  }
  bool relative = false;

 private:
  Vec2 from_, last_;
  uint64_t id_ = 0;
};

class MoveAction : public Cloneable<MoveAction> {
 public:
  MoveAction(Vec2 to, Axes axes) : to_(to), axes_(axes) {}
  void Begin(GameObject* o) override { pos_.Begin(o); }
  void Apply(GameObject* o, double u, const std::optional<Ease>& ease) override {
    double e = Eased(u, ease);
    Vec2 a = pos_.from();
    Vec2 now = pos_.relative ? a : o->Position();  // an axis not moved keeps what it has
    // An x-only move from (10, 5) to x = 30 at e = 0.5, while another timeline has put y at 8,
    // gets goal (20, 8) and offset (10, 3); Write adds the start back. Separate x and y moves can
    // thus run together. When relative, the unmoved axis gets offset 0.
    Vec2 goal{axes_.x ? Lerp(a.x, to_.x, e) : now.x, axes_.y ? Lerp(a.y, to_.y, e) : now.y};
    pos_.Write(o, {goal.x - a.x, goal.y - a.y});
  }
  // to_ stays a position, not a distance: a relative move from 10 to 30 adds 20 in all.
  bool MakeRelative() override { return pos_.relative = true; }

 private:
  Vec2 to_;
  Axes axes_;
  PositionWriter pos_;
};

class MoveByAction : public Cloneable<MoveByAction> {
 public:
  explicit MoveByAction(Vec2 by) : by_(by) { pos_.relative = true; }
  void Begin(GameObject* o) override { pos_.Begin(o); }
  void Apply(GameObject* o, double u, const std::optional<Ease>& ease) override {
    double e = Eased(u, ease);
    pos_.Write(o, {Lerp(0.f, by_.x, e), Lerp(0.f, by_.y, e)});
  }
  bool MakeRelative() override { return true; }

 private:
  Vec2 by_;
  PositionWriter pos_;
};

class ScaleAction : public Cloneable<ScaleAction> {
 public:
  ScaleAction(Vec2 to, Axes axes) : to_(to), axes_(axes) {}
  void Begin(GameObject* o) override { from_ = o->localScale; }
  void Apply(GameObject* o, double u, const std::optional<Ease>& ease) override {
    double e = Eased(u, ease);
    // localScale is written directly as a field, so the redraw is requested here. An axis left out
    // is not written, and another step can drive it.
    Redraw::Mark();
    if (axes_.x) o->localScale.x = Lerp(from_.x, to_.x, e);
    if (axes_.y) o->localScale.y = Lerp(from_.y, to_.y, e);
  }
  bool ScaleEnd(Vec2* to, Axes* axes) const override {
    *to = to_;
    *axes = axes_;
    return true;
  }

 private:
  Vec2 to_, from_;
  Axes axes_;
};

class FadeAction : public Cloneable<FadeAction> {
 public:
  explicit FadeAction(float to) : to_(to) {}
  void Begin(GameObject* o) override { from_ = o->GetAlpha(); }
  void Apply(GameObject* o, double u, const std::optional<Ease>& ease) override {
    o->SetAlpha(Lerp(from_, to_, Eased(u, ease)));
  }

 private:
  float to_, from_ = 0.f;
};

class FloatAction : public Cloneable<FloatAction> {
 public:
  FloatAction(std::function<float()> get, std::function<void(float)> set, float end)
      : get_(std::move(get)), set_(std::move(set)), to_(end) {}
  // Without a getter the start is 0. The object is ignored, so it may be null.
  void Begin(GameObject*) override { from_ = get_ ? get_() : 0.f; }
  void Apply(GameObject*, double u, const std::optional<Ease>& ease) override {
    if (set_) set_(Lerp(from_, to_, Eased(u, ease)));
  }
  bool NeedsTarget() const override { return false; }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  float to_, from_ = 0.f;
};

// Legs between turning points: `vibrato` per second, each reversing the one
// before when randomness is 0 (the first direction from the engine's seeded
// generator; randomness r bends each turn by up to +-r degrees), fading to 0.
class ShakeAction : public Cloneable<ShakeAction> {
 public:
  ShakeAction(float duration, float strength, float vibrato, float randomness)
      : duration_(duration), strength_(strength), vibrato_(vibrato), randomness_(randomness) {}
  void Begin(GameObject* o) override {
    pos_.Begin(o);
    MakePoints();
  }
  // Legs are linear unless the step has a curve: it then shapes each leg.
  void Apply(GameObject* o, double u, const std::optional<Ease>& ease) override {
    pos_.Write(o, Offset(u, ease));
  }
  bool MakeRelative() override { return pos_.relative = true; }

 private:
  // Builds the path as turning points with the origin at both ends. For 0.3 s at 10 per second and
  // strength 6 that is 3 shakes, so 5 points and 4 legs, at distances 0, 6, 4, 2, 0. Even a very
  // short shake gets one turn.
  void MakePoints() {
    int shakes = std::max(1, static_cast<int>(std::lround(vibrato_ * duration_)));
    points_.clear();
    points_.reserve(static_cast<size_t>(shakes) + 2);
    points_.push_back({0.f, 0.f});
    int spread = static_cast<int>(std::lround(std::clamp(randomness_, 0.f, 180.f)));
    double angle = Engine::Get().RandomRange(0, 359);
    for (int i = 1; i <= shakes; ++i) {
      // Turns draw from the generator only when spread is above 0, so changing a shake's
      // randomness can shift later seeded draws.
      if (i > 1) angle += 180.0 + (spread > 0 ? Engine::Get().RandomRange(-spread, spread) : 0);
      double rad = angle * 3.14159265358979323846 / 180.0;
      double str = static_cast<double>(strength_) * (shakes - i + 1) / shakes;  // fades towards the end
      points_.push_back({static_cast<float>(std::cos(rad) * str), static_cast<float>(std::sin(rad) * str)});
    }
    points_.push_back({0.f, 0.f});
  }
  Vec2 Offset(double u, const std::optional<Ease>& legEase) const {
    if (u >= 1.0 || points_.size() < 2) return {0.f, 0.f};
    double legs = static_cast<double>(points_.size() - 1);
    double x = std::max(0.0, u) * legs;
    // Capped at the last leg so that leg + 1 stays a valid point. With 4 legs, u = 0.6 gives x =
    // 2.4: leg 2 at f = 0.4.
    size_t leg = std::min(static_cast<size_t>(x), points_.size() - 2);
    double f = x - static_cast<double>(leg);
    if (legEase) f = EaseValue(*legEase, f);
    const Vec2& a = points_[leg];
    const Vec2& b = points_[leg + 1];
    return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)};
  }

  float duration_, strength_, vibrato_, randomness_;
  std::vector<Vec2> points_;
  PositionWriter pos_;
};

}  // namespace

std::unique_ptr<StepAction> MakeMoveAction(Vec2 to, Axes axes) { return std::make_unique<MoveAction>(to, axes); }
std::unique_ptr<StepAction> MakeMoveByAction(Vec2 by) { return std::make_unique<MoveByAction>(by); }
std::unique_ptr<StepAction> MakeScaleAction(Vec2 to, Axes axes) { return std::make_unique<ScaleAction>(to, axes); }
std::unique_ptr<StepAction> MakeFadeAction(float alpha) { return std::make_unique<FadeAction>(alpha); }
std::unique_ptr<StepAction> MakeShakeAction(float duration, float strength, float vibrato, float randomness) {
  return std::make_unique<ShakeAction>(duration, strength, vibrato, randomness);
}
// The functions are moved into the action; a later Clone copies them, captures included.
std::unique_ptr<StepAction> MakeFloatAction(std::function<float()> get, std::function<void(float)> set, float end) {
  return std::make_unique<FloatAction>(std::move(get), std::move(set), end);
}

}  // namespace kelbo
