#include "engine/Buttons.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"

namespace kelbo {

GameObject* Buttons::At(const Scenes& scenes, Vec2 at) {
  const float x = at.x, y = at.y;
  GameObject* hit = nullptr;
  // Later scenes and later objects draw on top: the last hit wins.
  for (auto& s : scenes) {
    if (s->unloading) continue;
    for (auto* o : s->AllObjects()) {
      if (!o->button || !o->button->interactable || !o->ActiveInHierarchy()) continue;
      // A cell scrolled out of its list's view is not there to press.
      if (const StageRect* clip = o->ClipRect(); clip && !clip->Contains(at)) continue;
      float w = o->button->width, h = o->button->height;
      float px = 0.5f, py = 0.5f;
      if ((w <= 0 || h <= 0) && o->sprite) {
        w = o->sprite->width;
        h = o->sprite->height;
        px = o->sprite->pivotX;
        py = o->sprite->pivotY;
      }
      Vec2 p = o->Position();
      Vec2 sc = o->WorldScale();
      w *= std::abs(sc.x);
      h *= std::abs(sc.y);
      float left = p.x - w * px, bottom = p.y - h * py;
      if (x >= left && x <= left + w && y >= bottom && y <= bottom + h) hit = o;
    }
  }
  return hit;
}

bool Buttons::Press(GameObject* obj, std::string* whyNot) {
  auto fail = [&](const std::string& why) {
    if (whyNot) *whyNot = why;
    return false;
  };
  if (!obj) return fail("no such object");
  if (!obj->button) return fail("object has no button");
  if (!obj->ActiveInHierarchy()) return fail("button is hidden");
  if (!obj->button->interactable) return fail("button is inactive");
  const std::string& handler = obj->button->handler;
  if (handler.empty()) return true;  // a button without a handler does nothing
  const auto* fn = Registry::Get().FindHandler(handler);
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
