#pragma once
// The type scale the player chose, for every label the engine draws. The game
// owns the choice (its options) and hands the engine a source to read it from;
// the drawing reads it each frame, so a change shows on the very next frame.
// A label keeps its wrap width: larger type takes more lines, so a box grows
// downwards (or its text wraps) instead of running out at the side.
#include <functional>

namespace kelbo {

class TextLook {
 public:
  // 1 without a source.
  static float Scale();
  // Where the scale comes from (the game sets it once, as the program loads).
  static bool SetSource(std::function<float()> source);
  // A label's type in window pixels: its size in stage units, the type
  // scale (Scale()), the object's own vertical scale and the view's pixels
  // per stage unit.
  static int PixelSize(float size, float typeScale, float objectScaleY, float viewScale);
};

}  // namespace kelbo
