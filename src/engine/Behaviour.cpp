#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/SceneReferences.h"

namespace kelbo {

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  Engine::Get().Invoke(this, name, seconds, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().CancelInvoke(this, name); }

void Behaviour::DeclareRef(ObjectRef& slot, const std::string& path) {
  slot.path_ = path;
  refs_.push_back({path, "", [&slot](GameObject& o) {
                     slot.Fill(&o);
                     return true;
                   }});
}

GameObject* Behaviour::FindObject(const std::string& path) const { return SceneReferences::Find(gameObject_, path); }

GameObject& Behaviour::Require(const std::string& path) const {
  GameObject* o = FindObject(path);
  if (!o) throw std::runtime_error(MissingObjectText(*this, path));
  return *o;
}

}  // namespace kelbo
