#include "engine/StageView.h"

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

}  // namespace kelbo
