#include "engine/Anchors.h"
#include "engine/Redraw.h"

#include <cmath>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/LoopScrollRect.h"

namespace kelbo {

bool Anchor::Parse(const std::string& text, Anchor& out) {
  Anchor a;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    if (w == "top") a.top = true;
    else if (w == "bottom") a.bottom = true;
    else if (w == "left") a.left = true;
    else if (w == "right") a.right = true;
    else if (w == "stretch") a.top = a.bottom = true;
    else if (w == "cover") a.cover = true;
    else if (w == "bleed") a.bleed = true;
    else if (w != "center") return false;
  }
  out = a;
  return true;
}

namespace {

// How far one axis of an object moves and grows: an edge anchored alone
// moves the object with it; both edges keep the centre between them and
// grow the object by their spread.
void Axis(bool low, bool high, float dLow, float dHigh, float& move, float& grow) {
  move = grow = 0.f;
  if (low && high) {
    move = (dLow + dHigh) * 0.5f;
    grow = dHigh - dLow;
  } else if (low) {
    move = dLow;
  } else if (high) {
    move = dHigh;
  }
}

}  // namespace

bool Anchors::ShowsBeyondDesign(const StageRect& v) {
  constexpr float kTolerance = 0.01f;  // stage units: rounding of the window size
  return v.left < kDesign.left - kTolerance || v.right > kDesign.right + kTolerance ||
         v.bottom < kDesign.bottom - kTolerance || v.top > kDesign.top + kTolerance;
}

void Anchors::Apply(const std::vector<GameObject*>& objects, const StageRect& visible, const StageRect& safe) {
  for (GameObject* o : objects) {
    if (!o->anchor) continue;
    Anchor& a = *o->anchor;
    const StageRect& r = a.cover ? visible : safe;
    float dx, growW, dy, growH;
    bool left = a.left || a.cover, right = a.right || a.cover, bottom = a.bottom || a.cover, top = a.top || a.cover;
    Axis(left, right, r.left - kDesign.left, r.right - kDesign.right, dx, growW);
    Axis(bottom, top, r.bottom - kDesign.bottom, r.top - kDesign.top, dy, growH);
    // A list's position is the top of its view: it follows the top edge and
    // its view takes the growth.
    LoopScrollRect* list = o->Get<LoopScrollRect>();
    if (list && top && bottom) dy = r.top - kDesign.top;
    if (dx == a.dx && dy == a.dy && growW == a.growW && growH == a.growH) continue;
    // Moves are in stage units; a child moves in its parent's scaled units.
    Redraw::Mark();
    Vec2 ps{1.f, 1.f};
    if (o->parent()) ps = o->parent()->WorldScale();
    if (ps.x != 0.f) o->localPosition.x += (dx - a.dx) / ps.x;
    if (ps.y != 0.f) o->localPosition.y += (dy - a.dy) / ps.y;
    if (list) {
      list->SetViewGrowth(growH);
    } else if (o->sprite) {
      Vec2 s = o->WorldScale();
      if (s.x != 0.f) o->sprite->width += (growW - a.growW) / std::abs(s.x);
      if (s.y != 0.f) o->sprite->height += (growH - a.growH) / std::abs(s.y);
    }
    a.dx = dx;
    a.dy = dy;
    a.growW = growW;
    a.growH = growH;
  }
}

}  // namespace kelbo
