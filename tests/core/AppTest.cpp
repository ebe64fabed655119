/*
 * Checks the state that all screens share through App: the gate that decides whether a button
 * press counts, the open menu, and the player's record. The gate and menu tests set App's static
 * flags directly and look at what a call returns or changes. The record tests put a record into
 * the data bank under the slot's key, where App finds it, and then compare the saved file. The
 * flags outlive a single case, so each case sets what it needs or resets the state first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BtnLoadData.h"
#include "core/CoreTestWorld.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

using test::SampleRecord;

class AppTest : public test::CoreWorld {};

TEST_F(AppTest, GateAdmitsEveryButtonWhenNothingIsRaisedAndOnlyMenuButtonsWhileTheMenuIsOpen) {
  const struct {
    bool menuOpen;
    bool isMenuBtn;
    bool admitted;
  } cases[] = {
      {false, false, true},
      {false, true, true},
      {true, true, true},
      {true, false, false},
  };
  for (const auto& c : cases) {
    App::isMenuActive = c.menuOpen;
    EXPECT_EQ(App::OnClickcheck(c.isMenuBtn), c.admitted) << "menu " << c.menuOpen << " menu button " << c.isMenuBtn;
    EXPECT_EQ(App::isMenuActive, c.menuOpen) << "the gate changes nothing";
  }
}

TEST_F(AppTest, GateRefusesEveryButtonWhileAnythingBlocks) {
  const struct {
    const char* name;
    bool* flag;
    // The flag's value that blocks. isBtnActive is the odd one out: it blocks when false, the
    // others when true.
    bool blocking;
  } blockers[] = {
      {"scene move", &App::isSceneMove, true},     {"buttons inactive", &App::isBtnActive, false},
      {"story", &App::isSpeakActive, true},        {"popup", &App::isPopupActive, true},
      {"help", &App::isHelpActive, true},          {"advert overlay", &App::isAnimSceneActive, true},
  };
  for (const auto& b : blockers) {
    for (bool menuOpen : {false, true}) {
      for (bool isMenuBtn : {false, true}) {
        // The reset comes first so that only one blocker is raised at a time. After the menu flag
        // is set, a reset would wipe it out again.
        App::ResetState();
        App::isMenuActive = menuOpen;
        *b.flag = b.blocking;
        EXPECT_FALSE(App::OnClickcheck(isMenuBtn)) << b.name << ", menu " << menuOpen << ", menu button " << isMenuBtn;
      }
    }
  }
}

// The argument tells what kind of button was pressed, not the state wanted: true closes the menu,
// false leaves it as it is, and neither opens it.
TEST_F(AppTest, SetMenuActiveClosesTheMenuOnlyForAMenuButton) {
  const struct {
    bool menuOpen;
    bool isMenuBtn;
    bool openAfter;
  } cases[] = {
      {true, true, false},
      {true, false, true},
      {false, true, false},
      {false, false, false},
  };
  for (const auto& c : cases) {
    App::isMenuActive = c.menuOpen;
    App::setMenuActive(c.isMenuBtn);
    EXPECT_EQ(App::isMenuActive, c.openAfter) << "menu " << c.menuOpen << " menu button " << c.isMenuBtn;
  }
}

TEST_F(AppTest, PlayerKeyFollowsTheSaveSlot) {
  App::saveDataId = 12;
  EXPECT_EQ(App::PlayerKey(), "player12");
}

TEST_F(AppTest, SaveDataBeforeAnyRecordWritesNothing) {
  EXPECT_EQ(App::getPlayerData(), nullptr);
  App::saveData();
  // Not even the folder may appear, so the check for a missing record has to come before any file
  // work.
  EXPECT_FALSE(fs::exists(SaveDir()));
  EXPECT_TRUE(DataBank::Open().IsEmpty());
}

TEST_F(AppTest, ChangesThroughAnyHandleReachTheSharedRecordAndTheFile) {
  auto stored = std::make_shared<PlayerData>(SampleRecord());
  DataBank::Open().Store("player1", stored);
  // A plain pointer to the object that the bank holds, not a copy, so changes through it need no
  // storing back.
  PlayerData* handle = App::getPlayerData();  // as the raising screen keeps it
  ASSERT_EQ(handle, stored.get());

  handle->total_tap_game = 1;
  handle->storyList.push_back(3);
  EXPECT_EQ(App::getPlayerData()->total_tap_game, 1);
  App::saveData();

  EXPECT_EQ(test::DecryptText(test::ReadAll(PlayerFile())), stored->ToJson());
  // Saving must not replace the object, or pointers kept by screens would no longer lead to the
  // shared record.
  EXPECT_EQ(App::getPlayerData(), stored.get());
}

TEST_F(AppTest, StartSetsThirtyFramesPerSecondAndBehavioursAreRegistered) {
  test::NewHeadlessWorld();
  // Set to another rate first, so that the 30 below can only come from Start.
  Engine::Get().SetTargetFrameRate(60);
  App app;
  app.Start();
  EXPECT_EQ(Engine::Get().TargetFrameRate(), 30);
  EXPECT_TRUE(Registry::Get().HasBehaviour("App"));
  EXPECT_TRUE(Registry::Get().HasBehaviour("BtnLoadData"));
}

}  // namespace
}  // namespace kelbo
