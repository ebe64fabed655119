// The menu overlay through the gate, driven by button presses as a player would.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildConfig.h"
#include "core/BtnLoadData.h"
#include "engine/Storage.h"
#include "shell/BackKey.h"
#include "shell/BtnPrivacy.h"
#include "shell/SceneFlow.h"
#include "shell/ShellTestWorld.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewShellWorld();
    Engine& e = Engine::Get();
    e.LoadScene("TOP");
    e.RunFrames(2);
    Press("ButtonStart");
    ASSERT_TRUE(App::isSceneMove);
    e.RunFrames(25);
    ASSERT_EQ(e.ActiveSceneName(), "KELBO");
    // The opening story of a new game plays first; let it be over (and seen,
    // so a later start does not owe it) for these tests.
    App::isSpeakActive = false;
    e.UnloadScene("SPEAK");
    App::UpdateStoryList(1);
    e.RunFrames(2);
  }
  bool Press(const std::string& name) {
    Engine& e = Engine::Get();
    GameObject* o = e.Find(name, Match::Shown);
    return o && test::Press(o);
  }
};

TEST_F(MenuTest, MenuButtonFlipsTheMenuAndClicks) {
  Engine& e = Engine::Get();
  e.TakeSoundStarts();
  ASSERT_TRUE(Press("ButtonMenu"));
  EXPECT_TRUE(App::isMenuActive);
  e.Step();
  EXPECT_TRUE(e.scenes().IsLoaded("MENU"));
  ASSERT_TRUE(Press("ButtonMenu"));
  EXPECT_FALSE(App::isMenuActive);
  e.Step();
  EXPECT_FALSE(e.scenes().IsLoaded("MENU"));
  auto sounds = e.TakeSoundStarts();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].key, "key1");
  EXPECT_EQ(sounds[0].channel, 0);
}

TEST_F(MenuTest, WhileTheMenuIsOpenOnlyMenuButtonsPass) {
  Engine& e = Engine::Get();
  ASSERT_TRUE(Press("ButtonMenu"));
  e.Step();
  int before = App::getPlayerData()->total_tap_game;
  Press("ButtonL");  // a screen button under the menu is refused
  EXPECT_EQ(App::getPlayerData()->total_tap_game, before);
  EXPECT_FALSE(App::OnClickcheck(false));
  EXPECT_TRUE(App::OnClickcheck(true));
}

TEST_F(MenuTest, NavigatingFromTheMenuLeavesItClosedOnTheNewScreen) {
  Engine& e = Engine::Get();
  ASSERT_TRUE(Press("ButtonMenu"));
  e.Step();
  ASSERT_TRUE(Press("ButtonTop"));
  EXPECT_FALSE(App::isMenuActive);
  EXPECT_TRUE(App::isSceneMove);
  e.RunFrames(25);
  EXPECT_EQ(e.ActiveSceneName(), "TOP");
  EXPECT_FALSE(e.scenes().IsLoaded("MENU"));
  EXPECT_FALSE(App::isMenuActive);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(Sound::CurrentBgmKey().value_or(""), "bgmNone");
}

// Development buttons and navigation pressed while a screen change is on its
// way out refuse: the change would leave a shut gate on the new screen or
// remove the story just started.
TEST_F(MenuTest, ButtonsPressedDuringAChangesFadeOutRefuse) {
  Engine& e = Engine::Get();
  e.devMode = true;
  ASSERT_TRUE(Press("ButtonMenu"));
  e.Step();
  ASSERT_TRUE(Press("ButtonInter"));
  e.Step();
  ASSERT_TRUE(Press("ButtonTop"));  // the menu is still up during the fade-out
  EXPECT_FALSE(App::isSceneMove);
  e.RunFrames(30);
  EXPECT_EQ(e.ActiveSceneName(), "AdSample");
  EXPECT_FALSE(App::isSceneMove);

  ASSERT_TRUE(Press("ButtonTop"));
  e.RunFrames(30);
  ASSERT_EQ(e.ActiveSceneName(), "TOP");
  ASSERT_TRUE(Press("ButtonStart"));
  e.RunFrames(30);
  ASSERT_EQ(e.ActiveSceneName(), "KELBO");
  ASSERT_TRUE(Press("ButtonMenu"));
  e.Step();
  ASSERT_TRUE(Press("ButtonConfig"));
  e.Step();
  ASSERT_TRUE(Press("ButtonMonsterStory"));
  EXPECT_FALSE(App::isSpeakActive);
  e.RunFrames(30);
  EXPECT_EQ(e.ActiveSceneName(), "CONFIG");
  EXPECT_FALSE(e.scenes().IsLoaded("SPEAK_MON"));
  EXPECT_FALSE(App::isSpeakActive);
  EXPECT_TRUE(App::OnClickcheck(false));
}

TEST_F(MenuTest, MenuToggleIsRefusedWhileHelpOrAStoryIsOpen) {
  App::isHelpActive = true;
  Press("ButtonMenu");
  EXPECT_FALSE(App::isMenuActive);
  App::isHelpActive = false;
  App::isSpeakActive = true;
  Press("ButtonMenu");
  EXPECT_FALSE(App::isMenuActive);
}

// A packager's privacy page opens in the browser; without one, the note that
// ships with the game opens over the menu and closes by its × or Esc.
TEST_F(MenuTest, PrivacyButtonOpensTheConfiguredPageOrTheNoteThatShips) {
  Engine& e = Engine::Get();
  auto& backend = static_cast<HeadlessBackend&>(e.backend());
  ASSERT_TRUE(Press("ButtonMenu"));
  e.Step();
  ASSERT_TRUE(Press("ButtonPrivacy"));
  e.Step();
  const std::string url = KELBO_PRIVACY_URL_TEXT;
  if (!url.empty()) {
    EXPECT_EQ(backend.openedUrls, std::vector<std::string>{url});
    EXPECT_FALSE(e.scenes().IsLoaded(BtnPrivacy::NOTE_SCENE));
    return;
  }
  EXPECT_TRUE(backend.openedUrls.empty());
  ASSERT_TRUE(e.scenes().IsLoaded(BtnPrivacy::NOTE_SCENE));
  GameObject* where = e.Find("TextPrivacyWhere", Match::Shown);
  ASSERT_NE(where, nullptr);
  EXPECT_EQ(where->Text(), Storage::PersistentDataPath() + "/SaveData");
  ASSERT_NE(e.Find("TextPrivacySends", Match::Shown), nullptr);
  EXPECT_NE(e.Find("TextPrivacySends", Match::Shown)->Text().find("なにも おくりません"), std::string::npos);

  // A second press while it is open adds no second note.
  Press("ButtonPrivacy");
  e.Step();
  auto overlays = e.OverlayNames();
  EXPECT_EQ(std::count(overlays.begin(), overlays.end(), BtnPrivacy::NOTE_SCENE), 1) << overlays.size();

  // Esc closes the note, not the menu beneath it; the × does the same.
  ASSERT_TRUE(BackKey::Press(e));
  e.Step();
  EXPECT_FALSE(e.scenes().IsLoaded(BtnPrivacy::NOTE_SCENE));
  EXPECT_TRUE(e.scenes().IsLoaded("MENU"));
  EXPECT_TRUE(App::isMenuActive);
  ASSERT_TRUE(Press("ButtonPrivacy"));
  e.Step();
  ASSERT_TRUE(Press("ButtonPrivacyClose"));
  e.Step();
  EXPECT_FALSE(e.scenes().IsLoaded(BtnPrivacy::NOTE_SCENE));
  EXPECT_TRUE(e.scenes().IsLoaded("MENU"));
}

}  // namespace
}  // namespace kelbo
