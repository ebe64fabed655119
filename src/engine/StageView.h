#pragma once
// What is drawn where: the camera over the 1280 x 1920 design area, the
// mapping between the 480 x 720 stage (origin bottom left) and window pixels,
// and the immediate-mode lists a frame fills for drawing in screen pixels.
#include <string>

#include "engine/Anchors.h"
#include "engine/Types.h"

namespace kelbo {

struct GuiRect {
  float x = 0, y = 0, w = 0, h = 0;
  Color color;
  bool fullScreen = false;
  int layer = 0;  // higher layers draw later (the fader is on top of everything)
};
struct GuiText {
  float x = 0, y = 0, w = 0, h = 0;
  std::string text;
  Color color;
  int size = 24;
};

struct Camera {
  float orthographicSize = 9.6f;  // half the visible height of the 1280x1920 design area, in units of 100 px
  void SetOrthographicSize(float s) { orthographicSize = s; }
};

struct StageView {
  float scale;    // pixels per stage unit
  float originX;  // window pixel of stage x = 0
  float originY;  // window pixel of stage y = 0

  // The view of a window of this many pixels through the camera.
  static StageView For(const Camera& camera, float widthPx, float heightPx);
  Vec2 ToStage(float px, float py) const { return {(px - originX) / scale, (originY - py) / scale}; }
  // What a window of this many pixels shows, in stage units; the safe part
  // leaves out insets given in window pixels (top, right, bottom, left).
  StageRect Visible(float widthPx, float heightPx) const;
  StageRect Safe(float widthPx, float heightPx, const float insets[4]) const;
};

}  // namespace kelbo
