#include "engine/Behaviour.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/SceneReferences.h"

namespace kelbo {

LayoutValues::LayoutValues(nlohmann::json j) : j_(std::make_shared<const nlohmann::json>(std::move(j))) {}

const nlohmann::json* LayoutValues::Find(const char* key) const {
  if (!j_ || !j_->is_object()) return nullptr;
  auto it = j_->find(key);
  return it != j_->end() && !it->is_null() ? &*it : nullptr;
}

void LayoutValues::Read(const char* key, int& out) const {
  if (const auto* v = Find(key)) out = v->get<int>();
}
void LayoutValues::Read(const char* key, float& out) const {
  if (const auto* v = Find(key)) out = v->get<float>();
}
void LayoutValues::Read(const char* key, bool& out) const {
  if (const auto* v = Find(key)) out = v->get<bool>();
}
void LayoutValues::Read(const char* key, std::string& out) const {
  if (const auto* v = Find(key)) out = v->get<std::string>();
}
bool LayoutValues::Has(const char* key) const { return j_ && j_->is_object() && j_->contains(key); }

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
