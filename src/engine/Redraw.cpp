#include "engine/Redraw.h"

#include <algorithm>

#include "engine/ClassState.h"
#include "engine/Engine.h"

namespace kelbo {

KELBO_CLASS_STATE(Redraw);

namespace {
bool Same(const GuiRect& a, const GuiRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.color == b.color && a.fullScreen == b.fullScreen &&
         a.layer == b.layer;
}
bool Same(const GuiText& a, const GuiText& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.text == b.text && a.color == b.color &&
         a.size == b.size;
}
template <class T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return Same(x, y); });
}
}  // namespace

void Redraw::AnimateUntil(double until) {
  state.marked = true;
  state.animatedUntil = std::max(state.animatedUntil, until);
}

bool Redraw::Needed(Engine& e) {
  // The frame after the last burst's end is drawn too, so it leaves no trace.
  // A burst moves with the clock only: a wake-up between steps (input the
  // window read but the game has not stepped yet) would draw the same picture.
  if (state.marked) return true;
  if (e.Time() != state.presentedAt && e.Time() <= state.animatedUntil + 1.0 / e.TargetFrameRate()) return true;
  return e.camera.orthographicSize != state.camera.orthographicSize ||
         e.backend().ScreenWidth() != state.width || e.backend().ScreenHeight() != state.height ||
         !SameList(e.guiRects, state.rects) || !SameList(e.guiTexts, state.texts);
}

void Redraw::Presented(Engine& e) {
  state.marked = false;
  state.presentedAt = e.Time();
  state.camera = e.camera;
  state.width = e.backend().ScreenWidth();
  state.height = e.backend().ScreenHeight();
  state.rects = e.guiRects;
  state.texts = e.guiTexts;
}

bool Redraw::Present(Engine& e) {
  if (!Needed(e)) return false;
  e.backend().Render(e);
  Presented(e);
  return true;
}

}  // namespace kelbo
