// Keys on the input queue: the hands, the focus ring's order and presses,
// and the gates every key meets as a finger would.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "raising/KelboMgr.h"
#include "shell/KeyControl.h"

namespace kelbo {
namespace {

class KeyControlTest : public test::AdsWorld {
 protected:
  // Press and release are both queued before a single step. An overlay opened by the key needs
  // another step before a test looks for it. The code carries the character when k is
  // InputKey::Other and stays 0 for named keys.
  static void Key(InputKey k, int code = 0) {
    E().QueueInput(InputEvent::KeyPress(k, code, true));
    E().QueueInput(InputEvent::KeyPress(k, code, false));
    E().Step();
  }
  // An empty string stands for no focus, which Round uses as one of its stops.
  static std::string FocusedName() {
    GameObject* f = KeyControl::Focused();
    return f ? f->name() : "";
  }
  // The names met by pressing k until the focus comes round again.
  static std::vector<std::string> Round(InputKey k) {
    // The first name met marks the end of the round and is not added twice, so the last press
    // leaves the focus back on that first button. A ring of one button gives one name, no focus
    // gives an empty list, and the limit of 30 ends the loop if the first name never returns.
    std::vector<std::string> out;
    for (int i = 0; i < 30; ++i) {
      Key(k);
      if (FocusedName().empty() || (!out.empty() && FocusedName() == out.front())) break;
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
    // The world is opened once for all four keys and the tap total keeps growing, so each case
    // compares with its own starting value.
    const int taps = Record().tap_current_chara;
    Key(c.key, c.code);
    Key(c.key, c.code);
    EXPECT_EQ(Record().tap_current_chara, taps + 2);
    EXPECT_EQ(*c.count, 2) << "two quick keys are a combo of two, as two quick taps";
    // An arrow and a letter for the same hand share one counter. It has to be back at 0 here, or
    // the next key of that hand would not count from one.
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
  // Round ends with the focus on ButtonMenu again, which is where the Previous below starts from.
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
  // The list is empty further down once the ring is hidden, so these rectangles belong to the
  // ring.
  EXPECT_GE(E().guiRects.size(), 4u);
  // A touch hides it; the focus stays for the next key.
  test::TapAt(20, 20);
  // One step handles the touch and hides the ring; another runs before the drawn rectangles are
  // checked.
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
    // The owning scene is compared, since that is what tells a button of the overlay from one on
    // the screen beneath.
    EXPECT_EQ(o->scene()->name(), "MENU") << name;
  }
  // A fade under way: the focused button's own gate refuses the key.
  E().LoadScene("CONFIG");
  E().Step();
  while (FocusedName() != "ButtonSe") Key(InputKey::Next);
  // The flag is raised by hand with no fade running, so the refusal can come only from the flag.
  App::isSceneMove = true;
  Key(InputKey::Confirm);
  EXPECT_EQ(SavedRecord().configSe, 1);
}

// A pad's buttons take the keys' way, so they meet the same gates: nothing
// of them gets past a lock, a fade or an overlay a finger could not.
TEST_F(KeyControlTest, PadButtonsMeetTheGatesAFingerMeets) {
  const auto pad = [](InputKey k) {
    E().QueueInput(InputEvent::PadPress(k, 0, true));
    E().QueueInput(InputEvent::PadPress(k, 0, false));
    E().Step();
  };
  struct Case {
    const char* what;
    // Runs after the screen is open and before the key. A failed ASSERT in it leaves only the
    // lambda, so the case still goes on to its key.
    std::function<void()> gate;
    InputKey key;
    bool acts;
  };
  // The first two rows have an empty gate and show that the keys act at all; without them the
  // refusals would also pass for keys that do nothing.
  const Case cases[] = {
      {"a shoulder taps", [] {}, InputKey::HandLeft, true},
      {"start opens the menu", [] {}, InputKey::Menu, true},
      {"no tap during an animation", [] { App::isBtnActive = false; }, InputKey::HandRight, false},
      {"no tap during a fade", [] { App::isSceneMove = true; }, InputKey::HandLeft, false},
      {"no menu during a fade", [] { App::isSceneMove = true; }, InputKey::Menu, false},
      {"no tap under the help", [] { ASSERT_TRUE(Press("ButtonHelp")); E().Step(); }, InputKey::HandLeft, false},
      {"no menu under the help", [] { ASSERT_TRUE(Press("ButtonHelp")); E().Step(); }, InputKey::Menu, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("KELBO");
    E().RunFrames(40);  // past any combo
    c.gate();
    const int taps = Record().tap_current_chara;
    pad(c.key);
    // Gives a menu opened by the key time to load before IsLoaded is asked.
    E().RunFrames(5);
    // Either effect counts for every row, so a refused tap key that opened the menu instead would
    // fail too.
    const bool acted = Record().tap_current_chara != taps || E().scenes().IsLoaded("MENU");
    EXPECT_EQ(acted, c.acts);
    // The flags are static and outlive a case: one left as its gate set it could refuse the next
    // row's key.
    App::isBtnActive = true;
    App::isSceneMove = App::isMenuActive = App::isHelpActive = false;
    for (const std::string& o : E().OverlayNames()) E().UnloadScene(o);
    E().Step();
  }
}

// Every screen and panel: the ring's full round, in reading order (rows top
// to bottom, left to right in a row), over the top one only.
TEST_F(KeyControlTest, EachScreenAndPanelIsWalkedInReadingOrder) {
  // Returns the press as a function to run later, once the screen is open. The name is captured as
  // a pointer, so pass string literals, which last as long as the program.
  const auto press = [](const char* name) {
    return [name] {
      ASSERT_TRUE(Press(name)) << name;
      E().RunFrames(10);
    };
  };
  struct Case {
    const char* what;
    const char* screen;
    // May be null for a screen walked as it opens, so it is tested before the call.
    std::function<void()> then;
    std::vector<std::string> order;
  };
  // A panel over the screen lists its own buttons alone, while the food plates join the screen's
  // round: 7 names become 11, with the plates between ButtonMenu and ButtonFood.
  const Case cases[] = {
      {"title", "TOP", nullptr, {"ButtonStart"}},
      {"raising", "KELBO", nullptr,
       {"ButtonMenu", "ButtonFood", "ButtonCollect", "ButtonPlayGuide", "ButtonHelp", "ButtonReset", "AdBannerView"}},
      {"raising, plates open", "KELBO", press("ButtonFood"),
       {"ButtonMenu", "FoodSet1", "FoodSet2", "FoodSet3", "FoodSet4", "ButtonFood", "ButtonCollect",
        "ButtonPlayGuide", "ButtonHelp", "ButtonReset", "AdBannerView"}},
      {"menu", "KELBO", press("ButtonMenu"),
       {"ButtonMenuClose", "ButtonTop", "ButtonConfig", "ButtonGuide", "ButtonTutorial", "ButtonPrivacy",
        "ButtonRecords"}},
      {"privacy over the menu", "KELBO", [&] { press("ButtonMenu")(); press("ButtonPrivacy")(); },
       {"ButtonPrivacyClose"}},
      {"help", "KELBO", press("ButtonHelp"), {"ButtonHelpClose"}},
      {"advert offer", "KELBO", press("ButtonReset"), {"ButtonClose", "ButtonWatch"}},
      {"collection", "COLLECTION", nullptr, {"ButtonMenu", "ButtonHelp", "ButtonInfo", "ButtonMain", "AdBannerView"}},
      {"character", "KELBO_INFO", nullptr,
       {"ButtonMenu", "ButtonHelp", "ButtonPrev", "ButtonNext", "ButtonCollect", "ButtonMain"}},
      {"settings", "CONFIG", nullptr,
       {"ButtonMenu", "ButtonBgm", "BoxCheckBgm", "ButtonSe", "BoxCheckSe", "ButtonTextSize", "ButtonTextSpeed",
        "ButtonReduceMotion", "ButtonTransfer", "ButtonMain"}},
      {"transfer", "CONFIG", press("ButtonTransfer"),
       {"ButtonTransferClose", "ButtonCopyCode", "ButtonExportFile", "ButtonShowQr", "ButtonImportCode",
        "ButtonImportFile"}},
      {"records", "RECORDS", nullptr, {"ButtonMenu", "ButtonMain"}},
      {"play guide", "PLAY_GUIDE", nullptr, {"ButtonMenu", "ButtonHome"}},
      // A story takes every key as a tap: nothing to focus.
      {"story", "KELBO", [] {
         // The story must be seen to be loaded, or the empty order could pass just because nothing
         // had opened.
         App::PlaySpeak(107);
         E().RunFrames(10);
         ASSERT_TRUE(E().scenes().IsLoaded("SPEAK"));
       },
       {}},
      // Last: the record is gone from here on.
      {"title, a damaged save's question", "TOP",
       [&] {
         // The temporary stream is closed at the end of this statement, so the damaged file is
         // complete before the bank is reset and the start button pressed.
         std::ofstream(DataBank::Open().FilePath(App::PlayerKey()), std::ios::binary) << "not a save at all";
         DataBank::ResetForTests();
         press("ButtonStart")();
         press("ButtonNewGame")();
       },
       {"ButtonNewGameOk", "ButtonNewGameCancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.screen);
    E().RunFrames(10);
    if (c.then) c.then();
    // Drops the focus left by the case before, so the first Next lands on the first button. A
    // round begun elsewhere would hold the same names in a shifted order and fail the comparison.
    KeyControl::Reset();
    EXPECT_EQ(Round(InputKey::Next), c.order);
    App::isMenuActive = App::isHelpActive = App::isSpeakActive = App::isPopupActive = false;
    for (const std::string& o : E().OverlayNames()) E().UnloadScene(o);
    E().Step();
  }
}

}  // namespace
}  // namespace kelbo
