#pragma once
// The food being eaten, shown large by the creature's mouth. Every button of
// the screen waits while it is shown.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class FoodItem : public Behaviour {
 public:
  static constexpr float EAT_TIME = 3.0f;  // seconds
  ObjectRef FoodItemSet;

  void Awake() override;
  void TakeFood(int _foodId);
  void EndAnim();
};

}  // namespace kelbo
