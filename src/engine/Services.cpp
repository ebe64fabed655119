/*
 * Keeps one list entry for each name; an entry whose behaviour is gone stays and is refilled by
 * the next Provide.
 */
#include "engine/Services.h"

namespace kelbo {

bool Services::Provide(const std::string& name, Behaviour* b) {
  for (auto& [n, ref] : byName_) {
    if (n != name) continue;
    if (!ref) ref = b;
    return ref.get() == b;
  }
  byName_.emplace_back(name, b);
  return true;
}

Behaviour* Services::Find(const std::string& name) const {
  for (auto& [n, ref] : byName_)
    if (n == name) return ref.get();
  return nullptr;
}

}  // namespace kelbo
