#pragma once
// Layout anchors: the layouts are made for the 480 x 720 design area, and a
// screen of another shape shows more world above and below (or at the sides).
// An anchored object follows the edges of what the screen shows instead of
// the design area's: a top bar hugs the top edge, bottom buttons the bottom
// edge (both inside the safe area of a notch or home indicator), a list's
// viewport stretches between them, a veil covers the whole screen and a
// backdrop's bleed is drawn only where the design area does not reach.
// With the design shape every anchored object stays exactly where it is laid.
#include <string>
#include <vector>

#include "engine/Types.h"

namespace kelbo {

class GameObject;

struct Anchor {
  bool top = false, bottom = false, left = false, right = false;
  bool cover = false;  // edges follow the whole visible rectangle (veils)
  bool bleed = false;  // drawn only when the screen shows beyond the design area
  // What has been applied so far, so a new rectangle moves the object by the
  // difference only (tweens and handlers keep their own moves).
  float dx = 0.f, dy = 0.f;      // position, stage units
  float growW = 0.f, growH = 0.f;  // size, stage units

  // "top", "bottom left", "stretch" (top and bottom: a list viewport),
  // "cover", "bleed", "center"; false for a word it does not know.
  static bool Parse(const std::string& text, Anchor& out);
};

class Anchors {
 public:
  static constexpr StageRect kDesign{0.f, 0.f, 480.f, 720.f};

  // Moves and sizes the anchored objects for this visible rectangle and
  // the safe part of it.
  static void Apply(const std::vector<GameObject*>& objects, const StageRect& visible, const StageRect& safe);
  // True when the visible rectangle reaches beyond the design area.
  static bool ShowsBeyondDesign(const StageRect& visible);
};

}  // namespace kelbo
