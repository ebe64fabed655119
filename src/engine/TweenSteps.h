#pragma once
// The kinds of timeline step. Each is a small type: it reads the value it
// starts from when the step first runs, then shows any point of its progress.
// A timeline keeps its own copy of every step's action (run state included).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Types.h"

namespace kelbo {

// Where the animated axes of a two-value property go.
struct Axes {
  bool x = true;
  bool y = true;
};

class StepAction {
 public:
  virtual ~StepAction() = default;
  virtual std::unique_ptr<StepAction> Clone() const = 0;
  // The step first runs on target (null only for a float step without owner).
  virtual void Begin(GameObject* target) = 0;
  // Shows local progress u in [0, 1]; `ease` is the step's own curve, if set.
  virtual void Apply(GameObject* target, double u, const std::optional<Ease>& ease) = 0;
  virtual bool NeedsTarget() const { return true; }
  // Position steps can ride on other writers; false for every other kind.
  virtual bool MakeRelative() { return false; }
  // A scale step's end value and the axes it writes; false for other kinds.
  virtual bool ScaleEnd(Vec2* /*to*/, Axes* /*axes*/) const { return false; }
};

std::unique_ptr<StepAction> MakeMoveAction(Vec2 to, Axes axes);
std::unique_ptr<StepAction> MakeMoveByAction(Vec2 by);  // always relative
std::unique_ptr<StepAction> MakeScaleAction(Vec2 to, Axes axes);
std::unique_ptr<StepAction> MakeFadeAction(float alpha);
std::unique_ptr<StepAction> MakeShakeAction(float duration, float strength, float vibrato, float randomness);
std::unique_ptr<StepAction> MakeFloatAction(std::function<float()> get, std::function<void(float)> set, float end);

}  // namespace kelbo
