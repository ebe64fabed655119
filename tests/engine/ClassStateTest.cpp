/*
 * Checks that class-wide state goes back to its start values, by owner, all at once, and through
 * the reset that makes a new test world. The first test uses two small owners with known defaults.
 * The second fills the state of real classes, the log, the saved hook and the resource roots, then
 * makes a new world and looks for leftovers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "raising/KelboMgr.h"
#include "shell/FadeManager.h"
#include "story/HelpCsv.h"
#include "story/StoryAnim.h"
#include "support/World.h"

namespace kelbo {
namespace {

// The member initialisers are the start values that a reset has to bring back, one each for a
// number, a string and a list.
struct FixtureState {
  int count = 3;
  std::string name = "start";
  std::vector<int> list{1, 2};
};
struct ClassStateFixture {
  using State = FixtureState;
  static inline State state;
  // Bound to the member inside state, so a reset has to write into that same object for count to
  // read 3 again.
  static inline int& count = state.count;
};
KELBO_CLASS_STATE(ClassStateFixture);
struct OtherState {
  int other = 7;
};
struct ClassStateOther {
  using State = OtherState;
  static inline State state;
};
KELBO_CLASS_STATE(ClassStateOther);

TEST(ClassStateTest, ResetsPutTheStateBackToItsStartValuesForOneOwnerOrAll) {
  ClassStateFixture::count = 9;
  ClassStateFixture::state.name = "changed";
  ClassStateFixture::state.list.push_back(3);
  ClassStateOther::state.other = 8;
  ClassState::Reset("ClassStateFixture");
  EXPECT_EQ(ClassStateFixture::count, 3);
  EXPECT_EQ(ClassStateFixture::state.name, "start");
  EXPECT_EQ(ClassStateFixture::state.list, (std::vector<int>{1, 2}));
  EXPECT_EQ(ClassStateOther::state.other, 8) << "another owner keeps its values";

  // The other owner still holds 8 from above, so ResetAll has a changed value to restore in both.
  ClassStateFixture::count = 0;
  ClassState::ResetAll();
  EXPECT_EQ(ClassStateFixture::count, 3);
  EXPECT_EQ(ClassStateOther::state.other, 7);
}

// What a played game leaves in class-wide state is gone after the world reset
// that every test world uses.
TEST(ClassStateTest, TheWorldResetClearsWhatAGameLeftBehind) {
  namespace fs = std::filesystem;
  std::string res = test::FreshDir("class_state_res");
  fs::create_directories(res + "/Csv");
  std::ofstream(res + "/Csv/help.csv") << "id,scene,img,title,text\n1,kelbo,,a,b\n";
  // The world comes first, because making one clears the roots, the hook and the log line that are
  // set next.
  test::NewHeadlessWorld();
  Resources::SetRoots({res});
  static int hookCalls = 0;
  Storage::SetSavedHook([] { ++hookCalls; });
  Log::Error("left by the game");

  GameObject* holder = Engine::Get().CreatePersistentObject("Tables");
  holder->AddBehaviour(Registry::Get().Create("HelpCsv"));
  holder->AddBehaviour(Registry::Get().Create("FadeManager"));
  Engine::Get().Step();
  // The header row counts: one data row gives a length of 2.
  ASSERT_EQ(HelpCsv::getLength(), 2);
  ASSERT_NE(FadeManager::Instance(), nullptr);
  App::isMenuActive = true;
  App::isSpeakActive = true;
  App::helpScene = "kelbo";
  KelboMgr::CharId = 5;
  // Points at an object of the world about to be replaced, so it must read as empty afterwards.
  KelboMgr::TextNextCount = holder;
  StoryAnim::TapActive = false;

  test::NewHeadlessWorld();
  EXPECT_TRUE(Log::Lines().empty());
  // Would raise hookCalls if the hook had outlived its world.
  Storage::Saved();
  EXPECT_EQ(hookCalls, 0) << "the saved hook of the last world is gone";
  EXPECT_NE(Resources::Roots(), std::vector<std::string>{res});
  EXPECT_EQ(HelpCsv::getLength(), 0);
  EXPECT_EQ(HelpCsv::getCsvData(1, HelpCsv::titleIndex), "");
  EXPECT_TRUE(App::OnClickcheck(false));
  EXPECT_FALSE(App::helpScene.has_value());
  EXPECT_EQ(KelboMgr::CharId, 0);
  EXPECT_FALSE(KelboMgr::TextNextCount);
  EXPECT_TRUE(StoryAnim::TapActive);
  Log::Clear();
  EXPECT_EQ(FadeManager::Instance(), nullptr);
  std::error_code ec;
  fs::remove_all(res, ec);
}

}  // namespace
}  // namespace kelbo
