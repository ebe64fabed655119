#pragma once
// Sizes the camera so the portrait design area fits the screen.
#include "engine/Behaviour.h"

namespace kelbo {

struct Camera;

class CanvasScalerMy : public Behaviour {
 public:
  enum class BaseType { Both = 0, Width = 1, Height = 2 };

  Camera* _camera = nullptr;
  BaseType _baseType = BaseType::Both;
  float _baseWidth = 1280.f;
  float _baseHeight = 1920.f;
  float _pixelPerUnit = 100.f;
  bool _isAlwaysUpdate = false;
  float _currentAspect = 0.f;

  void Configure(const LayoutValues& v) override;
  void Awake() override { UpdateOrthographicSize(); }
  void Update() override {
    if (_isAlwaysUpdate) UpdateOrthographicSize();
  }
  // Follows the screen's shape, whose changes are steps of their own.
  double NextChange() const override { return kOnChange; }
  void UpdateOrthographicSize();
};

}  // namespace kelbo
