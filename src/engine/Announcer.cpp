#include "engine/Announcer.h"

#include "engine/ClassState.h"
#include "engine/Engine.h"

namespace kelbo {
namespace {

// Outside the driver and tests nobody takes the kept texts: only the latest
// ones stay, so a long session holds a handful.
constexpr size_t kKept = 64;

std::vector<std::string>& Said() {
  static std::vector<std::string> said;
  return said;
}

}  // namespace

KELBO_CLASS_RESET(Announcer, Announcer::Reset);

void Announcer::Say(const std::string& text) {
  if (text.empty()) return;
  auto& said = Said();
  if (said.size() >= kKept) said.erase(said.begin());
  said.push_back(text);
  Engine::SafeCall("announce", [&] { Engine::Get().backend().Announce(text); });
}

std::vector<std::string> Announcer::Take() {
  std::vector<std::string> out;
  out.swap(Said());
  return out;
}

void Announcer::Reset() { Said().clear(); }

}  // namespace kelbo
