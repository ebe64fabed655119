#pragma once
// A behaviour is game code attached to a screen object. The engine calls its
// steps: Awake when the scene is created (all creations of a scene run before
// any start), Start before its first frame while its object is active, Update
// once per frame, OnDestroy when its object goes away.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace kelbo {

class GameObject;

// Layout values of one behaviour as written in a scene file.
class LayoutValues {
 public:
  LayoutValues() = default;
  explicit LayoutValues(nlohmann::json j) : j_(std::move(j)) {}
  template <class T>
  void Read(const char* key, T& out) const {
    if (j_.is_object()) {
      auto it = j_.find(key);
      if (it != j_.end() && !it->is_null()) out = it->get<T>();
    }
  }
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
  const nlohmann::json& Json() const { return j_; }

 private:
  nlohmann::json j_;
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual void Configure(const LayoutValues&) {}
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  GameObject* gameObject() const { return gameObject_; }
  const std::string& TypeName() const { return typeName_; }
  bool started() const { return started_; }

  // One-shot delayed call in game seconds; dropped if this behaviour is destroyed first.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);

 private:
  friend class GameObject;
  friend class Engine;
  friend class Registry;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace kelbo
