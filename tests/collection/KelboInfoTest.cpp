// The character information screen on its real layout.
#include <gtest/gtest.h>

#include "collection/KelboCharInfo.h"
#include "collection/ScreenWorld.h"

namespace kelbo::test {
namespace {

class KelboInfoTest : public ScreenWorld {
 protected:
  // The id is set before the load because the screen picks its character from it when it starts.
  // The scene move flag is left raised, as a button leading here would leave it, so a test can see
  // the screen lower it.
  void OpenOn(int charId) {
    KelboInfoMgr::CharId = charId;
    App::isSceneMove = true;
    Open("KELBO_INFO");
  }
  KelboCharInfo& CharSet() { return *Obj("KelboCharSet")->Get<KelboCharInfo>(); }
  bool Shown(const std::string& name) { return Obj(name)->ActiveInHierarchy(); }
  // Counts how often the effect has started. The count begins again with each OpenOn, since the
  // scene's objects are loaded anew.
  int Bursts(const std::string& name) { return Obj(name)->particles->plays; }
  // Taps one hand n times, one frame apart (well inside the combo window).
  void Tap(const char* button, int n) {
    // A failed ASSERT in here ends only this helper; the calling test goes on with its next line.
    // Press is also true for a tap that the gate refuses, so the helper serves those tests too.
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(Press(button));
      Engine::Get().Step();
    }
  }
};

// The entries are out of id order on purpose of the stepping tests: going by id, 2 is followed by
// 7, while in book order it would be followed by 1.
const std::vector<BookClass> kBook = {BookClass{1, true, 4}, BookClass{7, true, 3}, BookClass{16, false, 2},
                                      BookClass{10, true, 1}, BookClass{2, true, 1}};

TEST_F(KelboInfoTest, OpensOnTheChosenCharacter) {
  GiveRecord(kBook);
  OpenOn(7);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(KelboInfoMgr::CurrentCharId, 7);
  EXPECT_EQ(KelboInfoMgr::MaxCharNum, 18);
  EXPECT_EQ(Text("TextCharName"), "マヨホイップポン");
  EXPECT_EQ(Text("TextCharType"), "ワンパク期");
  EXPECT_EQ(Image("RareIcon"), "Images/icon/r2");
  // The table row reads マヨと_ホイップの_なかよし, and each underscore becomes a line break on the screen.
  EXPECT_EQ(Text("TextDesc"), "マヨと\nホイップの\nなかよし");
  EXPECT_EQ(Text("TextCharGetNum"), "発見数：3");
  EXPECT_EQ(Image("KelboChar"), "Images/kelbo/char7");
  EXPECT_EQ(CharSet().charSprite, "Images/kelbo/char7");
  EXPECT_EQ(CharSet().effNum, 3);
  // All ten hands get the character's picture at once, but only the first on each side shows. The
  // others wait for a combo.
  for (const char* side : {"L", "R"}) {
    for (int k = 1; k <= 5; ++k) {
      std::string hand = std::string("Hand") + side + std::to_string(k);
      EXPECT_EQ(Image(hand), "Images/kelbo/hand7") << hand;
      EXPECT_EQ(Shown(hand), k == 1) << hand;
    }
  }
  EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
}

// The book shows unseen characters as silhouettes: previous and next skip
// them, and the count and hand level follow the character shown.
TEST_F(KelboInfoTest, PreviousAndNextStepThroughFoundCharactersOnlyWithTheirOwnCountAndLevel) {
  GiveRecord(kBook);  // found: 1, 2, 7, 10, 16 (16 no longer new)
  const struct {
    int open;
    const char* button;
    int steps;
    int shows;
    const char* name;
    const char* badge;
    int count;
    int level;
  } cases[] = {
      {1, "ButtonPrev", 1, 16, "ゴールドスターポン", "Images/icon/r3", 2, 5},
      {16, "ButtonNext", 1, 1, "タマゴポン", "Images/icon/IconNull", 4, 1},
      {2, "ButtonNext", 2, 10, "ドッコイポン", "Images/icon/IconNull", 1, 4},
      {1, "ButtonPrev", 3, 7, "マヨホイップポン", "Images/icon/r2", 3, 3},
      {2, "ButtonNext", 5, 2, "ベビーポン", "Images/icon/IconNull", 1, 2},  // once round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.open));
    OpenOn(c.open);
    Sounds();
    // No frame runs between presses, so each must take effect at once. Back three from 1 goes 16,
    // 10, 7, wrapping at the low end; forward five from 2 goes 7, 10, 16, 1, 2.
    for (int i = 0; i < c.steps; ++i) ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(KelboInfoMgr::CurrentCharId, c.shows);
    EXPECT_EQ(Text("TextCharName"), c.name);
    EXPECT_EQ(Image("RareIcon"), c.badge);
    EXPECT_EQ(Image("KelboChar"), "Images/kelbo/char" + std::to_string(c.shows));
    EXPECT_EQ(Image("HandR3"), "Images/kelbo/hand" + std::to_string(c.shows));
    EXPECT_EQ(Text("TextCharGetNum"), "発見数：" + std::to_string(c.count));
    EXPECT_EQ(CharSet().effNum, c.level);
    // One sound for each step, so three presses must give exactly three entries.
    EXPECT_EQ(Sounds(), std::vector<std::string>(c.steps, "hit/0"));
  }
  // An entry with a count of 0 is not found; one without a description shows none.
  GiveRecord({BookClass{1, false, 1}, BookClass{5, true, 0}, BookClass{8, false, 2}});
  // Stepping forward from 1 has to pass over 5, whose count is 0, and land on 8. Its false flag
  // does not matter; only the count makes it found.
  OpenOn(1);
  ASSERT_TRUE(Press("ButtonNext"));
  EXPECT_EQ(KelboInfoMgr::CurrentCharId, 8);
  EXPECT_EQ(Text("TextCharName"), "フランケンポン");
  // The description table has no row for 8. The text must be emptied, or the one of character 1
  // would stay on the screen.
  EXPECT_EQ(Text("TextDesc"), "");
  EXPECT_EQ(Obj("ButtonNext")->GetColor(), Color::White()) << "with others to step to, the arrows look active";
  // With only one character found, both arrows are greyed out and take no press.
  GiveRecord({BookClass{1, false, 1}});
  OpenOn(1);
  for (const char* arrow : {"ButtonNext", "ButtonPrev"}) {
    // False here means that the arrow itself takes no press, unlike a tap refused by the gate, for
    // which Press is true.
    EXPECT_FALSE(Press(arrow)) << arrow;
    EXPECT_EQ(Obj(arrow)->GetColor(), KelboInfoMgr::kGreyedOut) << arrow;
  }
  EXPECT_EQ(KelboInfoMgr::CurrentCharId, 1);
  EXPECT_EQ(Text("TextCharName"), "タマゴポン");
}

// Characters 1, 2 and 16 have hand levels 1, 2 and 5. Level 1 allows only the first hand, so the
// tenth tap changes nothing there.
TEST_F(KelboInfoTest, TenQuickTapsBringOutHandTwoOnlyForALevelThatHasIt) {
  GiveRecord(kBook);
  const struct {
    int charId;
    bool hand2;
  } cases[] = {{1, false}, {2, true}, {16, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charId);
    OpenOn(c.charId);
    Tap("ButtonL", 9);
    EXPECT_FALSE(Shown("HandL2"));
    Tap("ButtonL", 1);
    EXPECT_EQ(Shown("HandL2"), c.hand2);
    EXPECT_FALSE(Shown("HandR2"));  // each side keeps its own combo
    // TappingCountL is the running combo and TapCountL the total. They agree because the taps were
    // unbroken, and both must start from 0 at each opening, or the second case would read 20.
    EXPECT_EQ(KelboInfoMgr::TappingCountL, 10);
    EXPECT_EQ(KelboInfoMgr::TapCountL, 10);
    EXPECT_EQ(Bursts("Eff_Hand_L1"), 10);
    EXPECT_EQ(Bursts("Eff_Hand_R1"), 0);
  }
}

TEST_F(KelboInfoTest, ComboEndsAfterFifteenQuietFramesAndExtraHandsFollowTheLevel) {
  GiveRecord(kBook);
  OpenOn(10);  // hand-effect level 4
  Sounds();
  Tap("ButtonR", 9);
  // Nine taps make eighteen sounds, two for each tap.
  EXPECT_EQ(Sounds().size(), 18u);
  Engine::Get().RunFrames(13);  // with the frame after the tap: 14 quiet frames
  EXPECT_EQ(KelboInfoMgr::TappingCountR, 9);
  // The fifteenth quiet frame: the combo drops to 0 here, one frame after the check that still
  // found 9.
  Engine::Get().RunFrames(1);
  EXPECT_EQ(KelboInfoMgr::TappingCountR, 0);
  EXPECT_FALSE(KelboInfoMgr::isTappingR);
  Tap("ButtonR", 1);
  EXPECT_EQ(KelboInfoMgr::TappingCountR, 1);
  EXPECT_FALSE(Shown("HandR2"));

  // The tap before was number 1 of a new combo, so 59 more reach 60. Level 4 lets out hands 2 to 4
  // and holds back the fifth.
  Tap("ButtonR", 59);  // combo tap 60
  EXPECT_TRUE(Shown("HandR2"));
  EXPECT_TRUE(Shown("HandR3"));
  EXPECT_TRUE(Shown("HandR4"));
  EXPECT_FALSE(Shown("HandR5"));
  EXPECT_EQ(Bursts("Eff_Hand_R2"), 1);
  // The total outlives the combo: 9 before the break, then 1 and 59, make 69.
  EXPECT_EQ(KelboInfoMgr::TapCountR, 69);
  EXPECT_EQ(KelboInfoMgr::TapCountL, 0);
}

TEST_F(KelboInfoTest, NothingOnTheScreenChangesOrSavesTheRecord) {
  PlayerData& record = GiveRecord(kBook);
  // A copy, because record refers to the object in the bank that the screen itself works on.
  // Comparing that with itself would show nothing.
  const PlayerData before = record;
  const std::string file = ReadFile(SaveFile());
  OpenOn(16);
  Tap("ButtonL", 40);
  Tap("ButtonR", 12);
  ASSERT_TRUE(Press("ButtonPrev"));
  ASSERT_TRUE(Press("ButtonNext"));
  ASSERT_TRUE(Press("ButtonNext"));
  // Longer than the fifteen frames that end a combo, so a save made at that moment would show as
  // well.
  Engine::Get().RunFrames(30);
  EXPECT_EQ(*App::getPlayerData(), before);
  EXPECT_EQ(ReadFile(SaveFile()), file);
}

TEST_F(KelboInfoTest, RefusedTapsCountNothingAndPlayNothing) {
  GiveRecord(kBook);
  OpenOn(16);
  Sounds();
  App::isAnimSceneActive = true;
  // Raising the overlay flag makes the gate refuse, but the button still takes the tap, so the
  // press check inside Tap holds.
  Tap("ButtonL", 3);
  ASSERT_TRUE(Press("ButtonNext"));
  EXPECT_EQ(KelboInfoMgr::TappingCountL, 0);
  EXPECT_EQ(KelboInfoMgr::TapCountL, 0);
  EXPECT_EQ(KelboInfoMgr::CurrentCharId, 16);
  EXPECT_EQ(Bursts("Eff_Hand_L1"), 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(KelboInfoTest, WayBackButtonsFadeToTheirScreens) {
  GiveRecord(kBook);
  const struct {
    const char* button;
    const char* target;
  } cases[] = {{"ButtonCollect", "COLLECTION"}, {"ButtonMain", "KELBO"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The previous case's change runs to its end first.
    while (FadeManager::Instance()->isFading) Engine::Get().Step();
    // Opens the screen afresh for each button, since the press before left the scene move flag
    // raised and the gate shut.
    OpenOn(7);
    Sounds();
    ASSERT_TRUE(Press(c.button));
    EXPECT_TRUE(App::isSceneMove);
    EXPECT_EQ(FadeManager::Instance()->targetScene(), c.target);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
  }
}

}  // namespace
}  // namespace kelbo::test
