#pragma once
// One-shot calls at a game time (Behaviour::Invoke). A call whose owner was
// destroyed is dropped; calls due together run in the order they were made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelbo {

class Behaviour;

class DelayedCalls {
 public:
  void Add(Behaviour* owner, const std::string& name, double due, std::function<void()> fn);
  void Cancel(Behaviour* owner, const std::string& name);
  // Runs every call due by `now`, oldest first; a call may add or cancel others.
  void RunDue(double now);
  // Whether RunDue(now) would run a call; the earliest time one is due
  // (none: infinity).
  bool AnyDueBy(double now) const;
  double NextDue() const;
  // Forgets the calls of owners destroyed meanwhile.
  void DropDead();

 private:
  struct Delayed {
    Behaviour* owner;
    std::weak_ptr<int> ownerLife;
    std::string name;
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Delayed> calls_;
  uint64_t order_ = 0;
};

}  // namespace kelbo
