/*
 * Finds what a stage point hits and runs a button's handler. At and ListAt walk the live scenes in
 * drawing order and keep the last match, so neither may stop at its first hit. Press asks
 * Pressable first, then looks up the handler and the behaviour it runs on.
 */
#include "engine/Buttons.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/LoopScrollRect.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"

namespace kelbo {

namespace {
bool TakesPresses(const GameObject& o) { return o.button && o.button->interactable && o.ActiveInHierarchy(); }

// A cell scrolled out of its list's view is not there to press.
bool InsideClip(const GameObject& o, Vec2 at) {
  const StageRect* clip = o.ClipRect();
  return !clip || clip->Contains(at);
}

bool Within(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

// The sprite's size and pivot replace the button's together, never one side alone: a 100 x 0
// button with a 64 x 32 sprite takes presses on 64 x 32.
StageRect Buttons::HitArea(const GameObject& o) {
  float w = o.button ? o.button->width : 0.f, h = o.button ? o.button->height : 0.f;
  float px = 0.5f, py = 0.5f;
  if ((w <= 0 || h <= 0) && o.sprite) {
    w = o.sprite->width;
    h = o.sprite->height;
    px = o.sprite->pivotX;
    py = o.sprite->pivotY;
  }
  return o.WorldRect(w, h, px, py);
}

GameObject* Buttons::At(const SceneStack& scenes, Vec2 at) {
  GameObject* hit = nullptr;
  for (Scene* s : scenes.Live()) {
    for (auto* o : s->AllObjects())
      if (TakesPresses(*o) && HitArea(*o).Contains(at) && InsideClip(*o, at)) hit = o;
  }
  return hit;
}

LoopScrollRect* Buttons::ListAt(const SceneStack& scenes, Vec2 at) {
  LoopScrollRect* hit = nullptr;
  for (Scene* s : scenes.Live()) {
    for (auto* o : s->AllObjects()) {
      if (!o->ActiveInHierarchy()) continue;
      if (auto* list = o->Get<LoopScrollRect>(); list && list->ViewRect().Contains(at)) {
        // A later button over the point clears the hit, and a list after that button can set it
        // again.
        hit = list;
      } else if (hit && o->button && o->button->interactable && !Within(o, hit->gameObject()) &&
                 HitArea(*o).Contains(at)) {
        hit = nullptr;
      }
    }
  }
  return hit;
}

bool Buttons::Pressable(const GameObject* obj, std::string* whyNot) {
  auto fail = [&](const std::string& why) {
    if (whyNot) *whyNot = why;
    return false;
  };
  if (!obj) return fail("no such object");
  if (!obj->button) return fail("object has no button");
  if (!obj->ActiveInHierarchy()) return fail("button is hidden");
  if (!obj->button->interactable) return fail("button is inactive");
  return true;
}

// True means the press was taken, not that a handler ran: a missing handler or target is logged
// and still gives true.
bool Buttons::Press(GameObject* obj, std::string* whyNot) {
  if (!Pressable(obj, whyNot)) return false;
  const std::string& handler = obj->button->handler;
  if (handler.empty()) return true;  // a button without a handler does nothing
  const auto* fn = Registry::Get().FindHandler(handler);
  // "Shop.Open" gives "Shop"; a name without a dot is taken whole.
  std::string type = handler.substr(0, handler.find('.'));
  GameObject* holder = SceneReferences::ButtonTarget(*obj);
  Behaviour* target = holder ? holder->GetByTypeName(type) : nullptr;
  if (!fn || !target) {
    Log::Error("button " + obj->name() + ": no handler " + handler);
    return true;
  }
  Engine::SafeCall(handler, [&] { (*fn)(*target); });
  return true;
}

}  // namespace kelbo
