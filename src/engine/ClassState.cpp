#include "engine/ClassState.h"

#include <utility>
#include <vector>

namespace kelbo {
namespace {
struct Entry {
  std::string owner;
  std::function<void()> reset;
};
// Filled while statics are initialised: a function-local list is ready
// whichever file registers first.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool ClassState::Register(const std::string& owner, std::function<void()> reset) {
  Entries().push_back({owner, std::move(reset)});
  return true;
}

void ClassState::ResetAll() {
  for (auto& e : Entries()) e.reset();
}

void ClassState::Reset(const std::string& owner) {
  for (auto& e : Entries())
    if (e.owner == owner) e.reset();
}

}  // namespace kelbo
