#include "shell/KeyControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Buttons.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StepSchedule.h"
#include "shell/ScreenReader.h"

namespace kelbo {
namespace {

struct State {
  ObjectRef focused;
  bool shown = false;
  int ownTaps = 0;  // taps this control queued, not a player's finger
};

State& S() {
  static State s;
  return s;
}

// Keys of the hands besides the arrows: F and J (SDL's key codes).
constexpr int kKeyF = 'f';
constexpr int kKeyJ = 'j';
constexpr float kRowTolerance = 24.f;  // stage units: centres this close read as one row
constexpr float kRing = 4.f;
const Color kRingColor{1.f, 0x8A / 255.f, 0x5B / 255.f, 1.f};

// The screen, or the topmost overlay over it (a persistent scene is neither).
const Scene* TopScene(const Engine& e) {
  const auto overlays = e.OverlayNames();
  return overlays.empty() ? e.scenes().CurrentScreen() : e.scenes().Overlay(overlays.back());
}

Vec2 Centre(const StageRect& r) { return {(r.left + r.right) / 2, (r.bottom + r.top) / 2}; }

// A button a player sees and can reach: not an invisible hit area (the hands,
// which have keys of their own), not a band or veil that only stops presses
// under it (no handler), and not covered by anything drawn above it.
bool Focusable(const Engine& e, GameObject* o) {
  if (!o->button || !o->ActiveInHierarchy() || !Buttons::Pressable(o)) return false;
  if ((!o->sprite && !o->label) || o->button->handler.empty()) return false;
  const StageRect r = Buttons::HitArea(*o);
  if ((r.right - r.left) * (r.top - r.bottom) >= 0.8f * 480.f * 720.f) return false;
  const Vec2 c = Centre(r);
  return e.ButtonAt(c.x, c.y) == o;
}

// Presses a button of the top screen where a finger on its middle would:
// anything drawn over it takes the press instead, so nothing happens.
void PressAsFinger(Engine& e, const Scene* top, const char* name) {
  GameObject* o = top ? top->Find(name) : nullptr;
  if (!o || !o->ActiveInHierarchy()) return;
  const Vec2 c = Centre(Buttons::HitArea(*o));
  if (e.ButtonAt(c.x, c.y) != o) return;
  std::string why;
  if (!Buttons::Press(o, &why)) Log::Info("key: " + why);
}

void Hand(Engine& e, const char* name) {
  const Scene* top = TopScene(e);
  if (!top || top->additive || top->name() != "KELBO") return;
  PressAsFinger(e, top, name);
}

// A pad's Start: the screen's menu button, or the open menu's ×.
void Menu(Engine& e) {
  const Scene* top = TopScene(e);
  if (!top) return;
  PressAsFinger(e, top, top->name() == "MENU" ? "ButtonMenuClose" : "ButtonMenu");
}

void Move(Engine& e, int step) {
  const std::vector<GameObject*> order = KeyControl::FocusOrder(e);
  if (order.empty()) {
    S().focused = ObjectRef{};
    return;
  }
  auto it = std::find(order.begin(), order.end(), S().focused.get());
  int at;
  if (it == order.end()) {
    at = step > 0 ? 0 : static_cast<int>(order.size()) - 1;
  } else {
    const int n = static_cast<int>(order.size());
    at = ((static_cast<int>(it - order.begin()) + step) % n + n) % n;
  }
  GameObject* now = order[static_cast<size_t>(at)];
  if (now != S().focused.get()) ScreenReader::SayFocused(*now);
  S().focused = ObjectRef(now);
}

void Confirm(Engine& e) {
  GameObject* f = S().focused.get();
  const std::vector<GameObject*> order = KeyControl::FocusOrder(e);
  if (f && std::find(order.begin(), order.end(), f) != order.end()) {
    std::string why;
    if (!Buttons::Press(f, &why)) Log::Info("key: " + why);
    return;
  }
  // No button in focus: a tap that lands on no button, in the next step.
  ++S().ownTaps;
  e.QueueInput(InputEvent{InputEvent::Kind::Tap});
}

// Each frame: hide on a player's own touch or click, and draw the ring.
// The ring follows presses and the focused object, whose changes come with
// steps of their own: by itself it does nothing new.
const bool kRingQuiet = StepSchedule::QuietHook("focus ring", [] { return true; });

void Frame(float) {
  Engine& e = Engine::Get();
  State& s = S();
  if (e.PrimaryPressedThisFrame()) {
    if (s.ownTaps > 0) {
      --s.ownTaps;
    } else {
      s.shown = false;
    }
  }
  if (e.PointersDown() > 0) s.shown = false;
  GameObject* f = s.focused.get();
  if (!s.shown || !f || !f->ActiveInHierarchy()) return;
  const StageRect r = Buttons::HitArea(*f);
  const Engine::View v = e.ComputeView();
  const float x0 = v.originX + (r.left - kRing) * v.scale, x1 = v.originX + (r.right + kRing) * v.scale;
  const float y0 = v.originY - (r.top + kRing) * v.scale, y1 = v.originY - (r.bottom - kRing) * v.scale;
  const float t = kRing * v.scale;
  auto edge = [&](float x, float y, float w, float h) {
    GuiRect g;
    g.x = x;
    g.y = y;
    g.w = w;
    g.h = h;
    g.color = kRingColor;
    g.layer = 80;
    e.guiRects.push_back(g);
  };
  edge(x0, y0, x1 - x0, t);
  edge(x0, y1 - t, x1 - x0, t);
  edge(x0, y0, t, y1 - y0);
  edge(x1 - t, y0, t, y1 - y0);
}

}  // namespace

KELBO_CLASS_RESET(KeyControl, KeyControl::Reset);

void KeyControl::Reset() { S() = State{}; }

GameObject* KeyControl::Focused() { return S().focused.get(); }
bool KeyControl::RingShown() { return S().shown && S().focused.get(); }

std::vector<GameObject*> KeyControl::FocusOrder(const Engine& e) {
  std::vector<GameObject*> out;
  const Scene* top = TopScene(e);
  if (!top) return out;
  for (GameObject* o : top->AllObjects())
    if (Focusable(e, o)) out.push_back(o);
  std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
    const Vec2 ca = Centre(Buttons::HitArea(*a)), cb = Centre(Buttons::HitArea(*b));
    if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;  // stage y grows upwards
    return ca.x < cb.x;
  });
  return out;
}

void KeyControl::Handle(const InputEvent& ev) {
  if (!ev.down || ev.key == InputKey::Back) return;
  Engine& e = Engine::Get();
  S().shown = true;
  e.AddLateUpdateHook("focus ring", Frame);
  const Scene* top = TopScene(e);
  const bool raising = top && !top->additive && top->name() == "KELBO";
  const bool key = ev.kind == InputEvent::Kind::Key;
  const bool left = ev.key == InputKey::Left || (key && ev.code == kKeyF);
  const bool right = ev.key == InputKey::Right || (key && ev.code == kKeyJ);
  if (raising && (left || right)) {
    Hand(e, left ? "ButtonL" : "ButtonR");
    return;
  }
  switch (ev.key) {
    case InputKey::HandLeft: Hand(e, "ButtonL"); break;
    case InputKey::HandRight: Hand(e, "ButtonR"); break;
    case InputKey::Menu: Menu(e); break;
    case InputKey::Next:
    case InputKey::Down:
    case InputKey::Right: Move(e, +1); break;
    case InputKey::Previous:
    case InputKey::Up:
    case InputKey::Left: Move(e, -1); break;
    case InputKey::Confirm: Confirm(e); break;
    default: break;
  }
}

}  // namespace kelbo
