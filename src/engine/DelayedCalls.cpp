/*
 * Keeps one-shot calls unsorted and picks the earliest due one each time, with the order number
 * settling ties.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"

namespace kelbo {

void DelayedCalls::Add(Behaviour* owner, const std::string& name, double due, std::function<void()> fn) {
  Delayed d{owner, {}, name, due, order_++, std::move(fn)};
  // The token tells later whether the owner still lives without touching its pointer. An owner
  // without an object keeps an empty token, which counts as expired, so its call is dropped.
  if (owner && owner->gameObject()) d.ownerLife = owner->gameObject()->LifeToken();
  calls_.push_back(std::move(d));
}

void DelayedCalls::Cancel(Behaviour* owner, const std::string& name) {
  std::erase_if(calls_, [&](const Delayed& d) { return d.owner == owner && d.name == name; });
}

void DelayedCalls::DropDead() {
  std::erase_if(calls_, [](const Delayed& d) { return d.owner && d.ownerLife.expired(); });
}

namespace {
// Delays often come as floats (1.2f is a hair above 1.2): allow for that.
constexpr double kSlack = 1e-5;
}  // namespace

// Uses the same slack as RunDue, so both agree on a call due at 1.20000005 when now is 1.2.
bool DelayedCalls::AnyDueBy(double now) const {
  return std::any_of(calls_.begin(), calls_.end(), [now](const Delayed& d) { return d.due <= now + kSlack; });
}

double DelayedCalls::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& d : calls_) next = std::min(next, d.due);
  return next;
}

void DelayedCalls::RunDue(double now) {
  for (;;) {
    auto it = std::min_element(calls_.begin(), calls_.end(), [](const Delayed& a, const Delayed& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (it == calls_.end() || it->due > now + kSlack) break;
    // Taken out before it runs, because the call may add or cancel others and so move the list's
    // elements.
    Delayed d = std::move(*it);
    calls_.erase(it);
    if (d.owner && d.ownerLife.expired()) continue;
    Engine::SafeCall("delayed call " + d.name, d.fn);
  }
}

}  // namespace kelbo
