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

class GameObject;
struct InputEvent;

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

  // The game's own test of whether a button may take a press now: asked when
  // a finger lands on it and again when the press fires. None: always.
  using PressGate = std::function<bool(const GameObject& button)>;
  bool SetPressGate(PressGate gate) {
    pressGate_ = std::move(gate);
    return true;
  }
  bool PressAllowed(const GameObject& button) const { return !pressGate_ || pressGate_(button); }
  // Where keys and pad buttons go, the back key among them (none: nowhere).
  using KeyHandler = std::function<void(const InputEvent&)>;
  bool SetKeyHandler(KeyHandler handler) {
    keyHandler_ = std::move(handler);
    return true;
  }
  const KeyHandler& keyHandler() const { return keyHandler_; }

  // Throws std::runtime_error for an unknown name.
  std::unique_ptr<Behaviour> Create(const std::string& name) const;
  bool HasBehaviour(const std::string& name) const { return factories_.count(name) > 0; }
  const Handler* FindHandler(const std::string& qualifiedName) const;

 private:
  static void SetTypeName(Behaviour& b, const std::string& name);
  std::map<std::string, Factory> factories_;
  std::map<std::string, Handler> handlers_;
  PressGate pressGate_;
  KeyHandler keyHandler_;
};

}  // namespace kelbo

#define KELBO_BEHAVIOUR(T) \
  static const bool kelbo_registered_##T = ::kelbo::Registry::Get().AddBehaviour<T>(#T)

#define KELBO_HANDLER(T, M)                                                                    \
  static const bool kelbo_registered_##T##_##M = ::kelbo::Registry::Get().AddHandler( \
      #T "." #M, [](::kelbo::Behaviour& b) { static_cast<T&>(b).M(); })

// The game's press gate and key handler, set once as the program loads.
#define KELBO_PRESS_GATE(fn) static const bool kelbo_registered_press_gate = ::kelbo::Registry::Get().SetPressGate(fn)
#define KELBO_KEY_HANDLER(fn) static const bool kelbo_registered_key_handler = ::kelbo::Registry::Get().SetKeyHandler(fn)
