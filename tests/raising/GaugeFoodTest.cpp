// Friendship and food gauges, the food menu and feeding.
#include <array>
#include <filesystem>

#include "core/SaveFault.h"
#include "raising/RaisingWorld.h"

namespace kelbo {
namespace {

// Reads a gauge bar as a share of its full width, so 1 is full and 0 is empty whatever baseBarW
// is.
class Gauges : public test::RaisingWorld {
 protected:
  float BarFraction(const std::string& bar) { return Obj(bar).Scale().x / KelboMgr::baseBarW; }
};

// Both gauges start at 50. One update adds 100/3000 (about 0.033) to friendship and takes 0.1 from
// food. Food at 49.9 already reads 49% and its bar stands at 0.49, because label and bar both drop
// the fraction.
TEST_F(Gauges, EachTapMovesBothGaugesAndTheStartCountsAsOne) {
  Record().friend_rate = 50.f;
  Record().hunger_rate = 50.f;
  Open();
  // The start itself moved both by one tap's worth and saved.
  EXPECT_FLOAT_EQ(Record().friend_rate, 50.f + 100.f / 3000.f);
  EXPECT_FLOAT_EQ(Record().hunger_rate, 49.9f);
  EXPECT_EQ(Text("TextFriendRate"), "50%");
  EXPECT_EQ(Text("TextFoodRate"), "49%");
  EXPECT_FLOAT_EQ(BarFraction("barFood"), 0.49f);
  EXPECT_FLOAT_EQ(BarFraction("barFriend"), 0.50f);
  EXPECT_FLOAT_EQ(Obj("barFriend").Scale().y, KelboMgr::baseBarH);
}

// At 0.1 an update, 100 should be used up after 1000 updates, but float rounding leaves a sliver
// above zero that the label already shows as 0%. The next update has to stop at exactly 0, which
// is why the last checks compare without tolerance.
TEST_F(Gauges, AFullFoodGaugeEmptiesOnTheThousandAndFirstUpdate) {
  Record().charId = 18;  // the ghost: 1550 taps before anything else happens
  Record().hunger_rate = 100.f;
  Open();  // update 1
  for (int i = 0; i < 999; ++i) Press(i % 2 ? "ButtonL" : "ButtonR");
  EXPECT_GT(Record().hunger_rate, 0.f) << "after 1000 updates";
  EXPECT_EQ(Text("TextFoodRate"), "0%");
  Press("ButtonL");
  EXPECT_EQ(Record().hunger_rate, 0.f) << "after 1001 updates";
  Press("ButtonL");
  EXPECT_EQ(Record().hunger_rate, 0.f);  // and stays there
  EXPECT_EQ(BarFraction("barFood"), 0.f);
}

// From 50, friendship needs 50 / (100/3000) = 1500 updates. Rounding again leaves it just short,
// so the label still reads 99% until update 1501 lands on exactly 100. The 1501 presses stay below
// the ghost's 1550.
TEST_F(Gauges, FriendshipStopsAtOneHundred) {
  Record().charId = 18;
  Record().friend_rate = 50.f;
  Open();  // update 1
  for (int i = 0; i < 1499; ++i) Press("ButtonR");
  EXPECT_LT(Record().friend_rate, 100.f) << "after 1500 updates";
  EXPECT_EQ(Text("TextFriendRate"), "99%");
  Press("ButtonR");
  EXPECT_EQ(Record().friend_rate, 100.f) << "after 1501 updates";
  Press("ButtonR");
  EXPECT_EQ(Record().friend_rate, 100.f);
  EXPECT_EQ(Text("TextFriendRate"), "100%");
  EXPECT_FLOAT_EQ(BarFraction("barFriend"), 1.f);
}

// Rates are cut to 0..100 and then rounded down, so 99.999 shows 99% and 140 shows 100%. The
// setters are called directly, but the screen must be open for its labels and bars to be found.
TEST_F(Gauges, LabelsAndBarsMoveInWholePercents) {
  Open();
  struct Case {
    float rate;
    const char* text;
    float fraction;
  };
  for (Case c : {Case{49.97f, "49%", 0.49f}, Case{0.f, "0%", 0.f}, Case{-3.f, "0%", 0.f}, Case{100.f, "100%", 1.f},
                 Case{140.f, "100%", 1.f}, Case{99.999f, "99%", 0.99f}}) {
    SCOPED_TRACE(c.rate);
    KelboMgr::SetFriendRateView(c.rate);
    KelboMgr::SetHungerRateView(c.rate);
    EXPECT_EQ(Text("TextFriendRate"), c.text);
    EXPECT_EQ(Text("TextFoodRate"), c.text);
    EXPECT_FLOAT_EQ(BarFraction("barFriend"), c.fraction);
    EXPECT_FLOAT_EQ(BarFraction("barFood"), c.fraction);
  }
}

// ---------------------------------------------------------------- food menu

class Feeding : public test::RaisingWorld {
 protected:
  // The four plates have children of the same name, so each is looked up by its path. Food f goes
  // to index f - 1.
  std::array<std::string, 4> MenuTexts() {
    std::array<std::string, 4> out;
    for (int f = 1; f <= 4; ++f) out[f - 1] = Text("FoodSet" + std::to_string(f) + "/TextFoodLike");
    return out;
  }
  std::array<std::string, 4> MenuArrows() {
    std::array<std::string, 4> out;
    for (int f = 1; f <= 4; ++f) out[f - 1] = Image("FoodSet" + std::to_string(f) + "/IconArrow");
    return out;
  }
};

TEST_F(Feeding, AMealWhoseSaveFailsStillEndsAndOpensTheGateAgain) {
  Open();
  // Set after Open, so the start's own save is not the one that fails.
  SaveFault::Set("create:EIO");
  Press("ButtonFood");
  Press("FoodSet1");
  EXPECT_TRUE(Log::ContainsError("save failed"));
  EXPECT_FALSE(App::isBtnActive);
  Engine::Get().RunSeconds(3.1);
  EXPECT_TRUE(App::isBtnActive);
  // Lifts the fault so later saves work. The checks above are not fatal, so a failed one still
  // reaches this line.
  SaveFault::Set("");
}

// Each digit of a taste code belongs to one food in order: 0 is neutral with no arrow, 1 liked
// with an up arrow, 2 disliked with a down arrow.
TEST_F(Feeding, TheMenuShowsTheShownCharactersTaste) {
  struct Case {
    int charId;
    std::array<std::string, 4> texts;
    std::array<std::string, 4> arrows;
  };
  const std::string up = "Images/ui/arrow_up", down = "Images/ui/arrow_down", none = "Images/item/Null";
  const Case cases[] = {
      {1, {"ふつう", "ふつう", "すき", "きらい"}, {none, none, up, down}},  // "0012"
      {5, {"すき", "きらい", "ふつう", "ふつう"}, {up, down, none, none}},  // "1200"
      {7, {"ふつう", "ふつう", "ふつう", "ふつう"}, {none, none, none, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charId);
    Record().charId = c.charId;
    // The egg evolves at 50 life taps, so 250 would put it past its threshold.
    Record().total_tap_chara_life = Record().charId == 1 ? 0 : 250;
    Open();
    EXPECT_FALSE(Shown("FoodSet"));
    Press("ButtonFood");
    EXPECT_TRUE(Shown("FoodSet"));
    EXPECT_EQ(Obj("FoodSet").GetColor().a, 1.f) << "the counters under the plates do not show through";
    EXPECT_EQ(MenuTexts(), c.texts);
    EXPECT_EQ(MenuArrows(), c.arrows);
  }
}

TEST_F(Feeding, TheFoodButtonTogglesTheMenuWithASoundEachTime) {
  Open();
  Press("ButtonFood");
  EXPECT_TRUE(Shown("FoodSet"));
  EXPECT_TRUE(KelboMgr::isShowFoodSet);
  Press("ButtonFood");
  EXPECT_FALSE(Shown("FoodSet"));
  EXPECT_FALSE(KelboMgr::isShowFoodSet);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:hit@0", "se:hit@0"}));
}

TEST_F(Feeding, EachFoodAgainstTheEggsTaste) {
  // Gauges as the record holds them before the screen's start adds one tap.
  struct Case {
    int food;
    float friendBefore;
    float hungerBefore;
    const char* friendText;
    const char* foodText;
  };
  // Three updates, the start and two taps, come before the meal. Food 30 drops to 29.7, and the
  // meal's 25 makes 54.7, shown as 54%. Friendship 50 rises to 50.1, so a liked food gives 65.1
  // and a disliked one 25.1.
  const Case cases[] = {
      {1, 50.f, 30.f, "50%", "54%"},    // neutral
      {2, 50.f, 30.f, "50%", "54%"},    // neutral
      {3, 50.f, 30.f, "65%", "54%"},    // liked: +15
      {4, 50.f, 30.f, "25%", "54%"},    // disliked: -25
      {3, 95.f, 90.f, "100%", "100%"},  // both stop at 100 (hunger 90 gives 100, not 115)
      {4, 10.f, 0.f, "0%", "25%"},      // friendship stops at 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "food " << c.food << " from " << c.friendBefore << "/" << c.hungerBefore);
    Record().friend_rate = c.friendBefore;
    Record().hunger_rate = c.hungerBefore;
    Record().total_tap_chara_life = 7;
    // Cleared so that the 9 checked below comes from this meal and not from the case before.
    Record().last_food_tap = 0;
    Open();
    Tap("ButtonL", 2);
    // Throws away the sounds of the two taps, leaving only the menu's and the meal's to compare.
    Sounds();
    Press("ButtonFood");
    ASSERT_TRUE(Press("FoodSet" + std::to_string(c.food)));

    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:hit@0", "se:up@1"}));
    EXPECT_EQ(Text("TextFriendRate"), c.friendText);
    EXPECT_EQ(Text("TextFoodRate"), c.foodText);
    EXPECT_FLOAT_EQ(Record().friend_rate, KelboMgr::_friend_rate);
    EXPECT_FLOAT_EQ(Record().hunger_rate, KelboMgr::_hunger_rate);
    EXPECT_GE(Record().friend_rate, 0.f);
    EXPECT_LE(Record().hunger_rate, 100.f);
    EXPECT_EQ(Record().last_food_tap, 9);  // the life tap total at the meal
    EXPECT_EQ(Record().total_tap_chara_life, 9);
    EXPECT_FALSE(Shown("FoodSet"));
    EXPECT_TRUE(Shown("FoodItemSet"));
    EXPECT_EQ(Image("FoodItemSet"), "Images/item/food" + std::to_string(c.food) + "_1");
    // Lets the meal end, since the buttons stay held until then and the next case has to press
    // them.
    Engine::Get().RunSeconds(3.1);
  }
}

// Presses at 2.9 seconds make no sound and add no tap; at 3.1 the gate is open and a tap counts
// again.
TEST_F(Feeding, EatingHoldsEveryButtonForThreeSeconds) {
  Open();
  Press("ButtonFood");
  Press("FoodSet3");
  Sounds();
  const int life = Record().total_tap_chara_life;

  Engine::Get().RunSeconds(2.9);
  Press("ButtonL");
  Press("ButtonFood");
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Record().total_tap_chara_life, life);
  EXPECT_TRUE(Shown("FoodItemSet"));

  Engine::Get().RunSeconds(0.2);
  EXPECT_FALSE(Shown("FoodItemSet"));
  EXPECT_TRUE(App::isBtnActive);
  Press("ButtonL");
  EXPECT_EQ(Record().total_tap_chara_life, life + 1);
}

// The meal adds nothing to the life total, so it stays at 49 of 50 and the countdown still shows
// 1.
TEST_F(Feeding, AMealNeverStartsTheEvolution) {
  Record().total_tap_chara_life = 49;  // one tap short of hatching
  Open();
  Press("ButtonFood");
  Press("FoodSet1");
  Engine::Get().RunSeconds(3.1);
  EXPECT_EQ(Record().charId, 1);
  EXPECT_EQ(Text("TextNextCount"), "1");
}

}  // namespace
}  // namespace kelbo
