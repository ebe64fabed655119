/*
 * Finds, presses and describes objects for scripts, using the same lookup and input queue as the
 * engine.
 */
#include "engine/DriverLookup.h"

#include <nlohmann/json.hpp>

#include "engine/Buttons.h"
#include "engine/Engine.h"
#include "engine/InputQueue.h"
#include "engine/TextLook.h"

namespace kelbo {

GameObject* DriverLookup::Find(const Engine& e, const std::string& nameOrPath) {
  GameObject* o = e.Find(nameOrPath);
  // Only a plain name falls back to a shown object; a path names one place, so its hidden match is
  // kept.
  if (o && !o->ActiveInHierarchy() && nameOrPath.find('/') == std::string::npos)
    if (GameObject* shown = e.Find(nameOrPath, Match::Shown)) o = shown;
  return o;
}

bool DriverLookup::Press(Engine& e, GameObject* o, std::string* whyNot) {
  // Checked before queueing because the queue only logs a refusal, while the caller needs the
  // reason.
  if (!Buttons::Pressable(o, whyNot)) return false;
  e.QueueInput(InputEvent::Press(o));
  e.HandOverInput();
  return true;
}

std::string DriverLookup::Show(const GameObject& o) {
  nlohmann::ordered_json j;
  j["name"] = o.name();
  j["active"] = o.ActiveInHierarchy();
  // Absent parts are written as null, so the line has these keys for any object; only size is left
  // out without a label.
  j["text"] = o.label ? nlohmann::ordered_json(o.label->text) : nlohmann::ordered_json(nullptr);
  j["image"] = o.sprite ? nlohmann::ordered_json(o.sprite->image) : nlohmann::ordered_json(nullptr);
  if (o.sprite || o.label) {
    Color c = o.GetColor();
    j["color"] = {c.r, c.g, c.b, c.a};
  } else {
    j["color"] = nullptr;
  }
  Vec2 p = o.Position();
  j["x"] = p.x;
  j["y"] = p.y;
  j["sx"] = o.localScale.x;
  j["sy"] = o.localScale.y;
  // A label's type as drawn, in stage units (the player's scale included).
  if (o.label) j["size"] = o.label->size * (o.label->fixedSize ? 1.f : TextLook::Scale());
  return j.dump();
}

}  // namespace kelbo
