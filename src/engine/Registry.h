#pragma once
// Scene files name behaviours and button handlers as text; this registry maps
// those names to code. Each behaviour's .cpp registers itself:
//   KELBO_BEHAVIOUR(BtnKelbo);
//   KELBO_HANDLER(BtnKelbo, OnClickL);   // scene files write "BtnKelbo.OnClickL"
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace kelbo {

class Registry {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  using Handler = std::function<void(Behaviour&)>;

  static Registry& Get();

  template <class T>
  bool AddBehaviour(const std::string& name) {
    factories_[name] = [name] {
      std::unique_ptr<Behaviour> b = std::make_unique<T>();
      SetTypeName(*b, name);
      return b;
    };
    return true;
  }
  bool AddHandler(const std::string& qualifiedName, Handler h) {
    handlers_[qualifiedName] = std::move(h);
    return true;
  }

  // Throws std::runtime_error for an unknown name.
  std::unique_ptr<Behaviour> Create(const std::string& name) const;
  bool HasBehaviour(const std::string& name) const { return factories_.count(name) > 0; }
  const Handler* FindHandler(const std::string& qualifiedName) const;

 private:
  static void SetTypeName(Behaviour& b, const std::string& name);
  std::map<std::string, Factory> factories_;
  std::map<std::string, Handler> handlers_;
};

}  // namespace kelbo

#define KELBO_BEHAVIOUR(T) \
  static const bool kelbo_registered_##T = ::kelbo::Registry::Get().AddBehaviour<T>(#T)

#define KELBO_HANDLER(T, M)                                                                    \
  static const bool kelbo_registered_##T##_##M = ::kelbo::Registry::Get().AddHandler( \
      #T "." #M, [](::kelbo::Behaviour& b) { static_cast<T&>(b).M(); })
