#pragma once
// Class-wide state (statics) of the game's classes lives for the whole run. So
// that a test or a tool can start from a clean world, each class registers,
// beside the definitions of its statics, how they go back to their start:
//   KELBO_CLASS_STATE(StoryAnim, StoryAnim::currentScene, StoryAnim::TapActive);
// keeps the values those statics have at program start and puts them back on
// a reset, while
//   KELBO_CLASS_RESET(Sound, [] { Sound::ResetForTests(); });
// registers a reset of its own (singletons, tables). ClassState::ResetAll()
// runs every registered reset.
#include <functional>
#include <string>
#include <tuple>

namespace kelbo {

class ClassState {
 public:
  static bool Register(const std::string& owner, std::function<void()> reset);
  // Back to the start values: every class, or the one registered under owner.
  static void ResetAll();
  static void Reset(const std::string& owner);

  // Registers a reset that puts the given statics back to the values they hold now.
  template <class... T>
  static bool KeepStart(const std::string& owner, T&... vars) {
    return Register(owner, [&vars..., start = std::make_tuple(vars...)] { std::tie(vars...) = start; });
  }
};

}  // namespace kelbo

#define KELBO_CLASS_STATE_NAME2(a, b) a##b
#define KELBO_CLASS_STATE_NAME(a, b) KELBO_CLASS_STATE_NAME2(a, b)
// Put after the definitions of the statics, in the same file (so they already
// hold their start values when these run).
#define KELBO_CLASS_STATE(Owner, ...)                                                   \
  static const bool KELBO_CLASS_STATE_NAME(kelbo_state_##Owner##_, __LINE__) = \
      ::kelbo::ClassState::KeepStart(#Owner, __VA_ARGS__)
#define KELBO_CLASS_RESET(Owner, fn)                                                    \
  static const bool KELBO_CLASS_STATE_NAME(kelbo_reset_##Owner##_, __LINE__) = \
      ::kelbo::ClassState::Register(#Owner, fn)
