// Tapping the hands: counts, combos per side, the extra hands each
// character's hand level allows, the count labels, and the gate.
#include <algorithm>
#include <array>
#include <map>

#include "raising/TweenAnimZoomHand.h"
#include "raising/RaisingWorld.h"

namespace kelbo {
namespace {

class Tapping : public test::RaisingWorld {
 protected:
  // A character far enough from its next evolution for long combos.
  void OpenAs(int charId, int lifeTotal) {
    Record().charId = charId;
    Record().total_tap_chara_life = lifeTotal;
    Open();
  }
  int Burst(const std::string& name) { return Obj(name).particles->plays; }
};

TEST_F(Tapping, ATapCountsSavesAndPlaysBothSounds) {
  Open();
  ASSERT_TRUE(Press("ButtonL"));

  EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:hit@0", "se:up@1"}));
  EXPECT_EQ(KelboMgr::TapCountL, 1);
  EXPECT_EQ(Burst("Eff_Hand_L1"), 1);
  EXPECT_EQ(Burst("Eff_Hand_R1"), 0);
  EXPECT_EQ(Record().total_tap_chara_life, 1);
  EXPECT_EQ(Record().total_tap_game, 1);
  EXPECT_EQ(Record().l_tap_current_chara, 1);
  EXPECT_EQ(Record().r_tap_current_chara, 0);
  EXPECT_EQ(Text("TextNextCount"), "49");
  // The labels catch up on the next frame.
  EXPECT_EQ(Text("TextCountNumL"), "0");
  Engine::Get().Step();
  EXPECT_EQ(Text("TextCountNumL"), "1");
  EXPECT_EQ(Text("TextCountNum"), "1");
  EXPECT_EQ(Text("TextCountNumR"), "0");

  Tap("ButtonR", 2);
  Tap("ButtonL", 1);
  EXPECT_EQ(Text("TextCountNumL"), "2");
  EXPECT_EQ(Text("TextCountNumR"), "2");
  EXPECT_EQ(Text("TextCountNum"), "4");
  EXPECT_EQ(Text("TextNextCount"), "46");

  // Every tap is on disk at once.
  DataBank::ResetForTests();
  BtnLoadData reread;
  ASSERT_TRUE(reread.loadData());
  EXPECT_EQ(App::getPlayerData()->total_tap_chara_life, 4);
  EXPECT_EQ(App::getPlayerData()->r_tap_current_chara, 2);
}

TEST_F(Tapping, TheVisitAddsToWhatTheRecordHeld) {
  Record().charId = 2;
  Record().total_tap_chara_life = 60;
  Record().tap_current_chara = 10;
  Record().total_tap_game = 500;
  Record().l_tap_current_chara = 4;
  Record().r_tap_current_chara = 6;
  Open();
  EXPECT_EQ(Text("TextNextCount"), "190");
  EXPECT_EQ(Text("TextCountNum"), "0");  // the labels count this visit only

  Tap("ButtonL", 3);
  Tap("ButtonR", 2);
  EXPECT_EQ(Record().total_tap_chara_life, 65);
  EXPECT_EQ(Record().tap_current_chara, 15);
  EXPECT_EQ(Record().total_tap_game, 505);
  EXPECT_EQ(Record().l_tap_current_chara, 7);
  EXPECT_EQ(Record().r_tap_current_chara, 8);
  EXPECT_EQ(Text("TextNextCount"), "185");
  EXPECT_EQ(Text("TextCountNum"), "5");
}

TEST_F(Tapping, TenQuickTapsBringOutHandTwoAndTheThirtyFifthHandThree) {
  OpenAs(4, 250);  // hand level 3
  Tap("ButtonL", 9);
  EXPECT_FALSE(Shown("HandL2"));
  Tap("ButtonL", 1);
  EXPECT_TRUE(Shown("HandL2"));
  EXPECT_FALSE(Shown("HandR2"));  // the other side keeps its own combo
  Tap("ButtonL", 24);
  EXPECT_FALSE(Shown("HandL3"));
  Tap("ButtonL", 1);
  EXPECT_TRUE(Shown("HandL3"));
  EXPECT_EQ(KelboMgr::TappingCountL, 35);
}

TEST_F(Tapping, ExtraHandsFlashOnEachTapAndHideAfterTheHit) {
  OpenAs(4, 250);
  Tap("ButtonL", 10);
  Engine::Get().RunSeconds(1.0);  // appearance and hit done
  EXPECT_FLOAT_EQ(Obj("HandL2").GetAlpha(), 0.f);

  Press("ButtonL");  // the window ran out: combo tap 1, no extra hand
  Engine::Get().RunFrames(6);
  EXPECT_FLOAT_EQ(Obj("HandL2").GetAlpha(), 0.f);

  Tap("ButtonL", 8);
  Press("ButtonL");            // combo tap 10
  Engine::Get().RunFrames(3);  // left hand 2 waits 0.05 s
  EXPECT_FLOAT_EQ(Obj("HandL2").GetAlpha(), 1.f);
  Engine::Get().RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Obj("HandL2").GetAlpha(), 0.f);
  EXPECT_FLOAT_EQ(Obj("HandL1").GetAlpha(), 1.f);  // the creature's own hand stays
}

TEST_F(Tapping, ExtraHandsStayInSightWhileTheComboKeepsComing) {
  OpenAs(4, 250);
  Tap("ButtonL", 12);
  for (int i = 0; i < 30; ++i) {  // a tap every third frame
    Press("ButtonL");
    for (int f = 0; f < 3; ++f) {
      Engine::Get().Step();
      if (i > 0) EXPECT_FLOAT_EQ(Obj("HandL2").GetAlpha(), 1.f) << "tap " << i << " frame " << f;
    }
  }
  Engine::Get().RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Obj("HandL2").GetAlpha(), 0.f);
}

TEST_F(Tapping, AGapOfFifteenFramesEndsTheCombo) {
  struct Case {
    const char* side;
    int gapFrames;
    bool handTwo;
  };
  for (Case c : {Case{"L", 14, true}, Case{"L", 15, false}, Case{"R", 14, true}, Case{"R", 15, false}}) {
    SCOPED_TRACE(testing::Message() << c.side << " gap " << c.gapFrames);
    KelboMgr::ResetForTests();
    OpenAs(4, 250);
    const std::string s = c.side;
    Tap("Button" + s, 9);
    Engine::Get().RunFrames(c.gapFrames - 1);  // Tap already stepped one frame
    Press("Button" + s);
    EXPECT_EQ(Shown("Hand" + s + "2"), c.handTwo);
    EXPECT_EQ(s == "L" ? KelboMgr::TappingCountL : KelboMgr::TappingCountR, c.handTwo ? 10 : 1);
    if (!c.handTwo) {
      Tap("Button" + s, 8);
      EXPECT_FALSE(Shown("Hand" + s + "2"));
      Press("Button" + s);  // combo tap 10 of the new combo
      EXPECT_TRUE(Shown("Hand" + s + "2"));
    }
  }
}

TEST_F(Tapping, AlternatingHandsBuildsBothCombosAtHalfTheRate) {
  OpenAs(4, 250);
  for (int i = 0; i < 9; ++i) {
    Tap("ButtonL", 1);
    Tap("ButtonR", 1);
  }
  EXPECT_FALSE(Shown("HandL2"));
  EXPECT_FALSE(Shown("HandR2"));
  Tap("ButtonL", 1);
  EXPECT_TRUE(Shown("HandL2"));
  EXPECT_FALSE(Shown("HandR2"));
  Tap("ButtonR", 1);
  EXPECT_TRUE(Shown("HandR2"));
  EXPECT_EQ(KelboMgr::TappingCountL, 10);
  EXPECT_EQ(KelboMgr::TappingCountR, 10);
}

TEST_F(Tapping, TheHandLevelLimitsTheExtraHands) {
  struct Case {
    int charId;
    int lifeTotal;
    const char* side;
    int taps;
    std::array<bool, 4> hands;  // hands 2..5 shown
    int secondBursts;
  };
  const Case cases[] = {
      {1, 0, "L", 49, {false, false, false, false}, 0},       // the egg
      {18, 1100, "R", 120, {false, false, false, false}, 0},  // the ghost
      {4, 250, "L", 120, {true, true, false, false}, 0},      // level 3
      {10, 600, "R", 120, {true, true, true, false}, 61},     // level 4
      {16, 1100, "L", 50, {true, true, false, false}, 0},     // level 5, combo 50
      {16, 1100, "R", 120, {true, true, true, true}, 61},     // level 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.charId << " side " << c.side << " taps " << c.taps);
    KelboMgr::ResetForTests();
    OpenAs(c.charId, c.lifeTotal);
    const std::string s = c.side;
    Tap("Button" + s, c.taps);
    for (int h = 2; h <= 5; ++h) EXPECT_EQ(Shown("Hand" + s + std::to_string(h)), c.hands[h - 2]) << "hand " << h;
    EXPECT_EQ(Burst("Eff_Hand_" + s + "1"), c.taps);
    EXPECT_EQ(Burst("Eff_Hand_" + s + "2"), c.secondBursts);
  }
}

TEST_F(Tapping, EachSideBringsItsExtraHandsOutInItsOwnOrder) {
  // Left waits 0.05, 0.1, 0.2, 0.15 s for hands 2..5, right 0.1, 0.2, 0.15, 0.05 s.
  // A hit starts by snapping the hand to half its size, so the last frame a
  // hand is that small tells when the last tap's hit reached it.
  struct Case {
    const char* side;
    std::vector<int> order;
  };
  for (Case c : {Case{"L", {2, 3, 5, 4}}, Case{"R", {5, 2, 4, 3}}}) {
    SCOPED_TRACE(c.side);
    KelboMgr::ResetForTests();
    OpenAs(16, 1100);
    const std::string s = c.side;
    Tap("Button" + s, 110);  // all extra hands have long made their entrance
    std::map<int, int> lastSmall;
    for (int frame = 0; frame < 15; ++frame) {
      for (int h = 2; h <= 5; ++h) {
        GameObject& hand = Obj("Hand" + s + std::to_string(h));
        if (hand.Scale().x < 0.6f * hand.Get<TweenAnimZoomHand>()->BaseObjScaleX) lastSmall[h] = frame;
      }
      Engine::Get().Step();
    }
    std::vector<int> order = {2, 3, 4, 5};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lastSmall[a] < lastSmall[b]; });
    EXPECT_EQ(order, c.order);
    for (int h = 2; h < 5; ++h)
      for (int k = h + 1; k <= 5; ++k) EXPECT_NE(lastSmall[h], lastSmall[k]) << h << " and " << k;
  }
}

TEST_F(Tapping, ARefusedTapChangesNothingAndPlaysNothing) {
  KelboMgr::isOpStory = true;  // a new game: the opening story holds the gate
  Open();
  ASSERT_TRUE(App::isSpeakActive);
  const PlayerData before = Record();
  const std::string remaining = Text("TextNextCount");

  Press("ButtonL");
  Press("ButtonR");
  Press("ButtonFood");
  Engine::Get().Step();

  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(KelboMgr::TapCountL + KelboMgr::TapCountR, 0);
  EXPECT_EQ(KelboMgr::TappingCountL + KelboMgr::TappingCountR, 0);
  EXPECT_FALSE(KelboMgr::isTappingL);
  EXPECT_EQ(Burst("Eff_Hand_L1") + Burst("Eff_Hand_R1"), 0);
  EXPECT_EQ(Text("TextCountNum"), "0");
  EXPECT_EQ(Text("TextNextCount"), remaining);
  EXPECT_FALSE(Shown("FoodSet"));
}

}  // namespace
}  // namespace kelbo
