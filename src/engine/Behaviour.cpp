/*
 * Hands a behaviour its layout values from shared JSON and passes its delayed calls and object
 * lookups on to Engine and SceneReferences.
 */
#include "engine/Behaviour.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/LayoutJson.h"
#include "engine/SceneReferences.h"

namespace kelbo {

struct LayoutValues::Json {
  nlohmann::json value;
};

LayoutValues LayoutValuesFromJson(nlohmann::json j) {
  return LayoutValues(std::make_shared<const LayoutValues::Json>(LayoutValues::Json{std::move(j)}));
}

namespace {
// The pointer leads into the shared JSON, so it holds only while values does. No values, a missing
// key and a null all give nullptr, which lets Read keep the caller's default.
const nlohmann::json* Value(const std::shared_ptr<const LayoutValues::Json>& values, const char* key) {
  if (!values || !values->value.is_object()) return nullptr;
  auto it = values->value.find(key);
  return it != values->value.end() && !it->is_null() ? &*it : nullptr;
}
}  // namespace

void LayoutValues::Read(const char* key, int& out) const {
  if (const auto* v = Value(values_, key)) out = v->get<int>();
}
void LayoutValues::Read(const char* key, float& out) const {
  if (const auto* v = Value(values_, key)) out = v->get<float>();
}
void LayoutValues::Read(const char* key, bool& out) const {
  if (const auto* v = Value(values_, key)) out = v->get<bool>();
}
void LayoutValues::Read(const char* key, std::string& out) const {
  if (const auto* v = Value(values_, key)) out = v->get<std::string>();
}
// Unlike Read, this counts a key whose value is null as present.
bool LayoutValues::Has(const char* key) const {
  return values_ && values_->value.is_object() && values_->value.contains(key);
}

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  Engine::Get().Invoke(this, name, seconds, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().CancelInvoke(this, name); }

// Only the path is set now; the object arrives when the stored function runs. That function keeps
// a reference to slot, so slot must live as long as this behaviour's list of references.
void Behaviour::DeclareRef(ObjectRef& slot, const std::string& path) {
  slot.path_ = path;
  refs_.push_back({path, "", [&slot](GameObject& o) {
                     slot.Fill(&o);
                     return true;
                   }});
}

GameObject* Behaviour::FindObject(const std::string& path) const { return SceneReferences::Find(gameObject_, path); }

// The throw ends the running step; Engine::SafeCall catches and logs it for Awake, Start and
// Update.
GameObject& Behaviour::Require(const std::string& path) const {
  GameObject* o = FindObject(path);
  if (!o) throw std::runtime_error(MissingObjectText(*this, path));
  return *o;
}

}  // namespace kelbo
