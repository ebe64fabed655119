/*
 * Connects the paths written in layouts to live objects and reports those that lead nowhere. For a
 * whole scene, it first resolves the references each behaviour declares, then checks every button
 * that has a handler, caching the target it found. Each fault is logged and also kept in the
 * scene's unresolved list; nothing here throws for a missing object.
 */
#include "engine/SceneReferences.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace kelbo {
namespace {

// "KelboUpdataTextCountAnim" from the compiler's name of the type.
std::string TypeName(const std::string& mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && d ? d.get() : mangled;
  // Keeps what follows the last "::", so "kelbo::BtnKelbo" becomes "BtnKelbo".
  if (size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

std::string SceneOf(const GameObject* o) { return o && o->scene() ? o->scene()->name() : std::string("no scene"); }

}  // namespace

// An empty needs means the object itself was not found; otherwise the object is there but lacks
// the named type.
std::string MissingObjectText(const Behaviour& b, const std::string& path, const std::string& needs) {
  const GameObject* self = b.gameObject();
  std::string who = SceneOf(self) + ": " + b.TypeName() + " on " + (self ? self->name() : std::string("?"));
  return who + (needs.empty() ? " needs \"" + path + "\"" : " needs a " + TypeName(needs) + " on \"" + path + "\"");
}

GameObject* SceneReferences::Find(const GameObject* from, const std::string& path) {
  Engine& e = Engine::Get();
  // The object's own scene wins over the persistent one when both hold the path. A scene being
  // unloaded finds nothing, so the search then falls through to the persistent scene.
  if (from)
    if (from->scene())
      if (GameObject* o = from->scene()->Find(path)) return o;
  const Scene* persistent = e.PersistentSceneIfAny();
  return persistent ? persistent->Find(path) : nullptr;
}

void SceneReferences::Resolve(Behaviour& b, std::vector<std::string>* faults) {
  for (const auto& ref : b.declaredRefs()) {
    GameObject* o = Find(b.gameObject(), ref.path);
    // Finding the object is not enough: assign must accept it as well, or the reference counts as
    // a fault.
    if (o && ref.assign(*o)) continue;
    std::string text = MissingObjectText(b, ref.path, o ? ref.needs : "");
    Log::Error(text);
    if (faults) faults->push_back(text);
  }
}

GameObject* SceneReferences::ButtonTarget(const GameObject& button) {
  if (!button.button || button.button->target.empty()) return const_cast<GameObject*>(&button);
  // Found when the scene was created; a button made later (or whose target
  // has gone since) looks it up by the same rule.
  if (GameObject* o = button.button->resolvedTarget.get()) return o;
  return Find(&button, button.button->target);
}

void SceneReferences::Resolve(Scene& scene) {
  auto objects = scene.AllObjects();
  for (auto* o : objects)
    for (auto& b : o->behaviours()) Resolve(*b, &scene.unresolved);
  for (auto* o : objects) {
    if (!o->button || o->button->handler.empty()) continue;
    const std::string& handler = o->button->handler;
    std::string fault;
    GameObject* target = ButtonTarget(*o);
    // Remembered for later presses, where ButtonTarget tries it before searching by path.
    if (!o->button->target.empty()) o->button->resolvedTarget = target;
    // The checks stop at the first failure, so a button reports at most one fault: unregistered
    // handler, then missing target, then missing behaviour.
    if (!Registry::Get().FindHandler(handler))
      fault = "the handler " + handler;
    else if (!target)
      fault = "\"" + o->button->target + "\"";
    else if (!target->GetByTypeName(handler.substr(0, handler.find('.'))))
      fault = "a " + handler.substr(0, handler.find('.')) + " on \"" + target->name() + "\"";
    if (fault.empty()) continue;
    std::string text = scene.name() + ": button on " + o->name() + " needs " + fault;
    Log::Error(text);
    scene.unresolved.push_back(text);
  }
}

}  // namespace kelbo
