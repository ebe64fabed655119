/*
 * Reads the type scale through a callback and turns label sizes into whole pixels.
 */
#include "engine/TextLook.h"

#include <cmath>
#include <utility>

namespace kelbo {

namespace {
std::function<float()>& Source() {
  static std::function<float()> source;
  return source;
}
}  // namespace

float TextLook::Scale() {
  const auto& s = Source();
  if (!s) return 1.f;
  const float v = s();
  // Zero, negative and NaN all fail this test and give 1.
  return v > 0.f ? v : 1.f;
}

bool TextLook::SetSource(std::function<float()> source) {
  Source() = std::move(source);
  return true;
}

int TextLook::PixelSize(float size, float typeScale, float objectScaleY, float viewScale) {
  // The absolute value keeps a vertically flipped object's type size positive.
  return static_cast<int>(std::lround(size * typeScale * std::abs(objectScaleY) * viewScale));
}

}  // namespace kelbo
