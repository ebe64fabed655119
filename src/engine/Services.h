#pragma once
// Behaviours that the rest of the game reaches by a name instead of by a
// search of the scenes (the fader is "fader"). A service goes with its
// object: once that is destroyed the name is free and finds nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace kelbo {

class Services {
 public:
  // Registers b under name, unless a live behaviour holds the name already;
  // true when b holds it now.
  bool Provide(const std::string& name, Behaviour* b);
  Behaviour* Find(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(Find(name));
  }

 private:
  std::vector<std::pair<std::string, BehaviourRef<Behaviour>>> byName_;
};

}  // namespace kelbo
