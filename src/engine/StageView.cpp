#include "engine/StageView.h"

#include <cmath>

namespace kelbo {

StageView StageView::For(const Camera& camera, float w, float h) {
  // The design area holds the stage; the camera's size decides how much of it
  // the window shows.
  float designPerUnit = 1280.f / 480.f;
  float visibleDesignHeight = 2.f * camera.orthographicSize * 100.f;
  float pxPerDesign = h / visibleDesignHeight;
  float scale = designPerUnit * pxPerDesign;
  return {scale, w * 0.5f - 240.f * scale, h * 0.5f + 360.f * scale};
}

StageRect StageView::Visible(float w, float h) const {
  float insets[4] = {0, 0, 0, 0};
  return Safe(w, h, insets);
}

StageRect StageView::Safe(float w, float h, const float insets[4]) const {
  Vec2 topLeft = ToStage(insets[3], insets[0]);
  Vec2 bottomRight = ToStage(w - insets[1], h - insets[2]);
  // To a thousandth of a unit, so the design shape gives its edges exactly.
  auto snap = [](float v) { return std::round(v * 1000.f) / 1000.f; };
  return {snap(topLeft.x), snap(bottomRight.y), snap(bottomRight.x), snap(topLeft.y)};
}

}  // namespace kelbo
