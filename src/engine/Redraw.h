#pragma once
// Whether the window's picture is out of date, so that a frame in which
// nothing changed draws and presents nothing.
//
// The engine's setters mark it: an object's picture, text, colour, transform,
// visibility or pressed look (GameObject, Sprite::SetImage, the tweens, the
// anchors, the press tracker), an object added or destroyed and a scene
// loaded or unloaded (Engine). Code that writes an object's parts directly
// calls Mark beside the write. What lives outside the objects is compared
// with what the last present showed: the camera, the window's size and the
// GUI rectangles and texts of this step. A particle burst draws from the
// clock, so frames are drawn until the last burst has faded.
#include <vector>

#include "engine/StageView.h"

namespace kelbo {

class Engine;

struct RedrawState {
  bool marked = true;  // a new world has never been presented
  double animatedUntil = -1.0;  // game time the last particle burst fades
  double presentedAt = -1.0;    // game time of the last present
  // What the last present showed, besides the objects.
  Camera camera;
  int width = -1, height = -1;
  std::vector<GuiRect> rects;
  std::vector<GuiText> texts;
};

class Redraw {
 public:
  using State = RedrawState;
  static inline State state;

  // Something drawn changed.
  static void Mark() { state.marked = true; }
  // Something is drawn from the clock until game time `until`.
  static void AnimateUntil(double until);
  // Whether the next present would show anything new.
  static bool Needed(Engine& e);
  // Whether something drawn from the clock is still moving at game time now.
  static bool Animating(double now) { return now <= state.animatedUntil; }
  // The frame just drawn is on the screen: remember what it showed.
  static void Presented(Engine& e);
  // Draws and presents when Needed; true when it did.
  static bool Present(Engine& e);
};

}  // namespace kelbo
