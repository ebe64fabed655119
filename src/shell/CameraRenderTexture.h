#pragma once
// One full-screen pass after the scene is drawn: the layout's material is a
// colour washed over the frame (a soft warm tint on our screens).
#include "engine/Behaviour.h"
#include "engine/Types.h"

namespace kelbo {

class CameraRenderTexture : public Behaviour {
 public:
  Color Mat{1.f, 1.f, 1.f, 0.f};
  void Configure(const LayoutValues& v) override;
  void Update() override;
  // The same wash every step until Mat is changed.
  double NextChange() const override { return kOnChange; }
};

}  // namespace kelbo
