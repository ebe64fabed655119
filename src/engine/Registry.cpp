/*
 * Keeps a single table of factories and handlers and answers lookups by name.
 */
#include "engine/Registry.h"

#include <stdexcept>

namespace kelbo {

Registry& Registry::Get() {
  // Built on the first call, so registrations made during static initialisation find it ready
  // whichever source file runs first.
  static Registry registry;
  return registry;
}

std::unique_ptr<Behaviour> Registry::Create(const std::string& name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) throw std::runtime_error("unknown behaviour " + name);
  return it->second();
}

const Registry::Handler* Registry::FindHandler(const std::string& qualifiedName) const {
  auto it = handlers_.find(qualifiedName);
  return it == handlers_.end() ? nullptr : &it->second;
}

void Registry::SetTypeName(Behaviour& b, const std::string& name) { b.typeName_ = name; }

}  // namespace kelbo
