// Keys on the input queue: the hands, the focus ring's order and presses,
// and the gates every key meets as a finger would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "raising/KelboMgr.h"
#include "shell/KeyControl.h"

namespace kelbo {
namespace {

class KeyControlTest : public test::AdsWorld {
 protected:
  static void Key(InputKey k, int code = 0) {
    E().QueueInput(InputEvent::KeyPress(k, code, true));
    E().QueueInput(InputEvent::KeyPress(k, code, false));
    E().Step();
  }
  static std::string FocusedName() {
    GameObject* f = KeyControl::Focused();
    return f ? f->name() : "";
  }
  // The names met by pressing k until the focus comes round again.
  static std::vector<std::string> Round(InputKey k) {
    std::vector<std::string> out;
    for (int i = 0; i < 30; ++i) {
      Key(k);
      if (!out.empty() && FocusedName() == out.front()) break;
      out.push_back(FocusedName());
    }
    return out;
  }
};

TEST_F(KeyControlTest, HandKeysTapTheHandsWithCombosAsTouchesAndNothingOnceAnOverlayCoversThem) {
  Open("KELBO");
  struct Case {
    InputKey key;
    int code;
    int* count;
  };
  for (const Case& c : {Case{InputKey::Left, 0, &KelboMgr::TappingCountL}, Case{InputKey::Other, 'f', &KelboMgr::TappingCountL},
                        Case{InputKey::Right, 0, &KelboMgr::TappingCountR}, Case{InputKey::Other, 'j', &KelboMgr::TappingCountR}}) {
    SCOPED_TRACE(c.code ? std::string(1, static_cast<char>(c.code)) : "arrow");
    const int taps = Record().tap_current_chara;
    Key(c.key, c.code);
    Key(c.key, c.code);
    EXPECT_EQ(Record().tap_current_chara, taps + 2);
    EXPECT_EQ(*c.count, 2) << "two quick keys are a combo of two, as two quick taps";
    E().RunFrames(60);
    EXPECT_EQ(*c.count, 0) << "the combo window runs out as for touches";
  }
  ASSERT_TRUE(Press("ButtonMenu"));
  E().Step();
  const int taps = Record().tap_current_chara;
  Key(InputKey::Left);
  Key(InputKey::Other, 'j');
  EXPECT_EQ(Record().tap_current_chara, taps) << "the menu's veil covers the hands for keys too";
}

TEST_F(KeyControlTest, TabAndArrowsWalkTheSettingsInReadingOrderAndConfirmPressesTheFocusedButton) {
  Open("CONFIG");
  EXPECT_FALSE(KeyControl::RingShown());
  const std::vector<std::string> order{"ButtonMenu",     "ButtonBgm",       "BoxCheckBgm",        "ButtonSe",
                                       "BoxCheckSe",     "ButtonTextSize",  "ButtonTextSpeed",    "ButtonReduceMotion",
                                       "ButtonTransfer", "ButtonMain"};
  EXPECT_EQ(Round(InputKey::Next), order);
  Key(InputKey::Previous);
  EXPECT_EQ(FocusedName(), "ButtonMain") << "Shift+Tab from the first wraps to the last";
  Key(InputKey::Previous);
  EXPECT_EQ(FocusedName(), "ButtonTransfer");
  EXPECT_TRUE(KeyControl::RingShown());

  while (FocusedName() != "ButtonTextSize") Key(InputKey::Down);
  Key(InputKey::Confirm);
  EXPECT_EQ(E().Find("TextConfigTextSize")->Text(), "おおきい");
  Key(InputKey::Up);
  EXPECT_EQ(FocusedName(), "BoxCheckSe");
  Key(InputKey::Confirm);
  EXPECT_EQ(SavedRecord().configSe, 0) << "the check box's press, as a tap on it";
  // The ring is drawn just outside the focused button.
  E().Step();
  EXPECT_GE(E().guiRects.size(), 4u);
  // A touch hides it; the focus stays for the next key.
  test::TapAt(20, 20);
  E().Step();
  EXPECT_FALSE(KeyControl::RingShown());
  E().Step();
  EXPECT_TRUE(E().guiRects.empty());
  Key(InputKey::Next);
  EXPECT_TRUE(KeyControl::RingShown());
}

// An open overlay takes the ring: the screen under it is out of reach.
TEST_F(KeyControlTest, TheRingMovesOnlyOverTheTopOverlayAndConfirmMeetsTheButtonsGates) {
  Open("CONFIG");
  Key(InputKey::Next);
  ASSERT_EQ(FocusedName(), "ButtonMenu");
  Key(InputKey::Confirm);
  E().Step();
  ASSERT_TRUE(E().scenes().IsLoaded("MENU"));
  for (const std::string& name : Round(InputKey::Next)) {
    GameObject* o = E().Find(name, Match::Shown);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->scene()->name(), "MENU") << name;
  }
  // A fade under way: the focused button's own gate refuses the key.
  E().LoadScene("CONFIG");
  E().Step();
  while (FocusedName() != "ButtonSe") Key(InputKey::Next);
  App::isSceneMove = true;
  Key(InputKey::Confirm);
  EXPECT_EQ(SavedRecord().configSe, 1);
}

}  // namespace
}  // namespace kelbo
