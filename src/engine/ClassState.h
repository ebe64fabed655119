#pragma once
// Class-wide state (statics) of the game's classes lives for the whole run. So
// that a test or a tool can start from a clean world, a class keeps that state
// in one struct whose members carry their start values, and registers the one
// line that puts it back, beside its definitions:
//   struct StoryAnimState { int currentScene = 0; bool TapActive = true; };
//   class StoryAnim : public Behaviour {
//     using State = StoryAnimState;
//     static inline State state;
//     static inline int& currentScene = state.currentScene;  // the names the code uses
//   ...
//   KELBO_CLASS_STATE(StoryAnim);                      // in StoryAnim.cpp
// State that is not such a struct (singletons, tables, the log) registers a
// reset of its own:
//   KELBO_CLASS_RESET(Sound, Sound::ResetForTests);
// ClassState::ResetAll() runs every registered reset; test::NewHeadlessWorld
// is where a test world calls it.
#include <functional>
#include <string>

namespace kelbo {

class ClassState {
 public:
  static bool Register(const std::string& owner, std::function<void()> reset);
  // Back to the start values: every class, or the one registered under owner.
  static void ResetAll();
  static void Reset(const std::string& owner);
};

}  // namespace kelbo

#define KELBO_CLASS_STATE_NAME2(a, b) a##b
#define KELBO_CLASS_STATE_NAME(a, b) KELBO_CLASS_STATE_NAME2(a, b)
#define KELBO_CLASS_RESET(Owner, fn)                                                    \
  static const bool KELBO_CLASS_STATE_NAME(kelbo_reset_##Owner##_, __LINE__) = \
      ::kelbo::ClassState::Register(#Owner, fn)
// Owner::state back to Owner::State's start values.
#define KELBO_CLASS_STATE(Owner) KELBO_CLASS_RESET(Owner, [] { Owner::state = Owner::State{}; })
