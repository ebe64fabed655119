// The play guide: opened from the menu, normally or in tutorial mode.
#include <gtest/gtest.h>

#include "collection/ScreenWorld.h"
#include "engine/LoopScrollRect.h"

namespace kelbo::test {
namespace {

class PlayGuideTest : public ScreenWorld {
 protected:
  // Opens the menu over the current screen and presses one of its buttons.
  void FromMenu(const char* button) {
    // A failed ASSERT here leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(Press("ButtonMenu"));
    Engine::Get().RunFrames(1);
    ASSERT_TRUE(App::isMenuActive);
    ASSERT_TRUE(Press(button));
  }
  // Resetting the bank first means the count comes from the saved file, not from memory. The
  // loaded data replaces the current state, so the tests call this last.
  int SavedEggCount() {
    // What the file holds, read back by a fresh bank.
    DataBank::ResetForTests();
    EXPECT_TRUE(DataBank::Open().Load<PlayerData>(App::PlayerKey()));
    return App::GetCharCnt(1);
  }
  LoopScrollRect& Pages() { return *Obj("Loop Vertical Scroll Rect PlayGuide")->Get<LoopScrollRect>(); }
};

// The count starts at 1 and goes to 2 and 3 over two tutorial visits, the second started from the
// guide itself; the normal visit leaves it at 3.
TEST_F(PlayGuideTest, TutorialModeCountsTheEggEachTimeAndNormalModeDoesNot) {
  GiveRecord({BookClass{1, true, 1}, BookClass{5, true, 1}});
  Open("COLLECTION");

  FromMenu("ButtonTutorial");
  EXPECT_TRUE(PlayGuideMgr::isTuto);
  EXPECT_FALSE(App::isMenuActive);  // a menu button that leaves closes the menu
  EXPECT_TRUE(App::isSceneMove);
  AwaitScene("PLAY_GUIDE");
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(App::GetCharCnt(1), 2);

  FromMenu("ButtonTutorial");
  AwaitScene("PLAY_GUIDE");
  EXPECT_EQ(App::GetCharCnt(1), 3);

  FromMenu("ButtonGuide");
  EXPECT_FALSE(PlayGuideMgr::isTuto);
  AwaitScene("PLAY_GUIDE");
  EXPECT_EQ(App::GetCharCnt(1), 3);
  EXPECT_EQ(App::GetBookClassCount(), 2);
  EXPECT_EQ(SavedEggCount(), 3);
}

TEST_F(PlayGuideTest, TutorialOnABookWithoutTheEggAddsItsEntry) {
  GiveRecord({BookClass{5, true, 1}});
  // Set directly because Open goes to the scene without the menu button that would otherwise
  // choose the mode.
  PlayGuideMgr::isTuto = true;
  Open("PLAY_GUIDE");
  ASSERT_EQ(App::GetBookClassCount(), 2);
  EXPECT_EQ(App::getPlayerData()->bookList.back(), (BookClass{1, true, 1}));
  EXPECT_EQ(SavedEggCount(), 1);
}

TEST_F(PlayGuideTest, PagesShowTheirPicturesAndWriteTheirLogLines) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    GiveRecord({BookClass{1, true, 1}});
    PlayGuideMgr::isTuto = tutorial;
    // Set beforehand so that the later check proves opening the guide clears it.
    App::isSceneMove = true;
    // Without this the second round could find index:0 and index:1 from the first.
    Log::Clear();
    Sound::ResetForTests();  // no music current from the round before
    Sound::LoadBgm("bgm", "bgm_home");
    Sounds();
    Open("PLAY_GUIDE");
    EXPECT_FALSE(App::isSceneMove);
    EXPECT_EQ(PlayGuideMgr::ButtonHome.get(), Obj("ButtonHome"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"bgm/-1"});
    EXPECT_EQ(Image("PlayGuide0/playGuideImg"), "Images/ui/playGuide1");
    EXPECT_TRUE(Log::Contains("index:0"));
    EXPECT_FALSE(Log::Contains("index:1"));  // one page fills the view

    Pages().ScrollToIndex(1);
    EXPECT_EQ(Image("PlayGuide1/playGuideImg"), "Images/ui/playGuide2");
    EXPECT_TRUE(Log::Contains("index:1"));
    // Checked before page 4 is shown, so the line must have come by page 1; normal mode writes
    // none.
    EXPECT_EQ(Log::Contains("ボタン表示:"), tutorial);
    Pages().ScrollToIndex(4);
    // Picture numbers are one above the index: page 4 shows playGuide5.
    EXPECT_EQ(Image("PlayGuide4/playGuideImg"), "Images/ui/playGuide5");
    EXPECT_EQ(Pages().totalCount, 5);
    EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
  }
}

TEST_F(PlayGuideTest, HomeButtonReturnsToTheRaisingScreen) {
  GiveRecord({BookClass{1, true, 1}});
  Open("PLAY_GUIDE");
  while (FadeManager::Instance()->isFading) Engine::Get().Step();
  Sounds();
  ASSERT_TRUE(Press("ButtonHome"));
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
  // Only the fade's target is checked; the test ends without waiting for the scene.
  EXPECT_EQ(FadeManager::Instance()->targetScene(), "KELBO");
}

TEST_F(PlayGuideTest, OpeningAsksTheSharedGate) {
  GiveRecord({BookClass{1, true, 1}});
  Open("COLLECTION");
  ASSERT_TRUE(Press("ButtonMenu"));
  Engine::Get().RunFrames(1);
  // Raised after the menu is open, so the refusal comes from ButtonTutorial and the menu is still
  // there afterwards.
  App::isSpeakActive = true;
  Sounds();
  ASSERT_TRUE(Press("ButtonTutorial"));
  EXPECT_FALSE(PlayGuideMgr::isTuto);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_TRUE(App::isMenuActive);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace kelbo::test
