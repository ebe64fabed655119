/*
 * Passes delayed calls and their cancelling to the engine, together with this behaviour and the
 * call's name.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace kelbo {

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  Engine::Get().Invoke(this, name, seconds, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().CancelInvoke(this, name); }

}  // namespace kelbo
