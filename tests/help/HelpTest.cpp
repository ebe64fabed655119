// The help overlay over the real screens that open it.
#include <gtest/gtest.h>

#include "collection/ScreenWorld.h"
#include "help/BtnHelpClose.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/LoopScrollRect.h"
#include "support/InputProbe.h"

namespace kelbo::test {
namespace {

class HelpTest : public ScreenWorld {
 protected:
  // The record holds characters 1 and 4; OpenScreen selects 4, so the info screen opens on one the
  // record contains.
  void SetUp() override {
    ScreenWorld::SetUp();
    GiveRecord({BookClass{1, true, 1}, BookClass{4, true, 2}});
  }
  void OpenScreen(const std::string& scene) {
    KelboInfoMgr::CharId = 4;
    Open(scene);
  }
  bool HelpLoaded() const { return Engine::Get().scenes().IsLoaded("HELP"); }
  // IsLoaded answers only yes or no, so this counts the live scenes instead: each comparison adds
  // 0 or 1, and a second copy of the overlay would give 2.
  int HelpScenes() const {
    int n = 0;
    for (Scene* s : Engine::Get().scenes().Live()) n += s->name() == "HELP";
    return n;
  }
  LoopScrollRect& ListOf(const std::string& name) { return *Obj(name)->Get<LoopScrollRect>(); }
  std::vector<std::string> ShownTitles() {
    std::vector<std::string> out;
    for (auto* cell : ListOf("Loop Vertical Scroll Rect Help").ShownCells())
      out.push_back(cell->FindInSubtree("TextHelpTitle")->Text());
    return out;
  }
};

// In table order, so positions double as cell indexes: entry 1 is what HelpDetailDox1 shows and
// entry 5 what HelpDetailDox5 shows.
const std::vector<std::string> kCollectionTitles = {"ずかんとは", "？？？とは", "じょうほう",
                                                    "パーセント", "スクロール", "もどる"};

TEST_F(HelpTest, EachScreenShowsTheEntriesOfItsOwnKeyInTableOrder) {
  const struct {
    const char* scene;
    const char* key;
    std::vector<std::string> titles;
  } cases[] = {
      {"COLLECTION", "collection", kCollectionTitles},
      {"KELBO_INFO", "kelbo_info", {"くわしく"}},
      {"COLLECTION", "config", {}},  // a key the table does not have
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // All rows run inside one SetUp, so the flags the last row left behind have to be reset by
    // hand.
    App::ResetState();
    OpenScreen(c.scene);
    // The button carries the key, so it can be swapped on a loaded screen; the third row thus asks
    // for config from the collection screen.
    Obj("ButtonHelp")->Get<BtnHelpClose>()->helpScene = c.key;
    // Reading the sounds also empties the list, so this discarded call makes the check below see
    // the press alone.
    Sounds();
    ASSERT_TRUE(Press("ButtonHelp"));
    EXPECT_TRUE(App::isHelpActive);
    EXPECT_EQ(App::helpScene, std::optional<std::string>(c.key));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
    // Flag, key and sound change within the press itself, but the overlay is only looked for after
    // frames have run.
    Engine::Get().RunFrames(2);
    ASSERT_TRUE(HelpLoaded());

    EXPECT_EQ(HelpMgr::helpTitleList, c.titles);
    EXPECT_EQ(HelpMgr::helpMesList.size(), c.titles.size());
    LoopScrollRect& list = ListOf("Loop Vertical Scroll Rect Help");
    EXPECT_EQ(list.totalCount, static_cast<int>(c.titles.size()));
    // The first screenful: as many entries as the view meets, in order.
    auto shown = ShownTitles();
    // This has to stop the test: with more cells than titles, the range built next would run past
    // the end of c.titles.
    ASSERT_LE(shown.size(), c.titles.size());
    EXPECT_EQ(shown, std::vector<std::string>(c.titles.begin(), c.titles.begin() + shown.size()));
    if (!c.titles.empty()) {
      EXPECT_EQ(Text("HelpDetailDox0/TextHelpTitle"), c.titles[0]);
      EXPECT_FALSE(Text("HelpDetailDox0/TextHelpMes").empty());
    }
    // However many entries there are, the overlay closes.
    ASSERT_TRUE(Press("ButtonHelpClose"));
    Engine::Get().RunFrames(1);
    EXPECT_FALSE(HelpLoaded());
    EXPECT_FALSE(App::isHelpActive);
  }
}

TEST_F(HelpTest, CellsCarryTitleAndMessageAsStoredAndFollowTheirIndex) {
  OpenScreen("COLLECTION");
  ASSERT_TRUE(Press("ButtonHelp"));
  Engine::Get().RunFrames(2);
  EXPECT_EQ(Text("HelpDetailDox1/TextHelpTitle"), "？？？とは");
  EXPECT_EQ(Text("HelpDetailDox1/TextHelpMes"), "まだみていない");
  // Index 5 is the last of the six entries. No frame runs before the reads, so ScrollToIndex
  // itself has to create and fill the cell.
  ListOf("Loop Vertical Scroll Rect Help").ScrollToIndex(5);
  EXPECT_EQ(Text("HelpDetailDox5/TextHelpTitle"), "もどる");
  EXPECT_EQ(Text("HelpDetailDox5/TextHelpMes"), "メインへ");
  EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
}

TEST_F(HelpTest, OpenButtonOnAnOpenHelpOnlyClicks) {
  OpenScreen("COLLECTION");
  ASSERT_TRUE(Press("ButtonHelp"));
  Engine::Get().RunFrames(2);
  // A different key makes a second opening visible: it would change App::helpScene and swap the
  // six titles for the single one of kelbo_info.
  Obj("ButtonHelp")->Get<BtnHelpClose>()->helpScene = "kelbo_info";
  Sounds();
  ASSERT_TRUE(Press("ButtonHelp"));
  Engine::Get().RunFrames(2);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
  EXPECT_EQ(App::helpScene, std::optional<std::string>("collection"));
  EXPECT_EQ(HelpScenes(), 1);
  EXPECT_EQ(HelpMgr::helpTitleList, kCollectionTitles);
}

TEST_F(HelpTest, OpenButtonHasItsOwnGate) {
  const struct {
    const char* what;
    bool* flag;
    bool value;
    bool opens;
  } cases[] = {
      {"story", &App::isSpeakActive, true, false},     {"popup", &App::isPopupActive, true, false},
      {"menu", &App::isMenuActive, true, false},       {"scene move", &App::isSceneMove, true, false},
      {"buttons off", &App::isBtnActive, false, false},
      // Not part of help's test: an advert or animation overlay does not stop it.
      {"animation", &App::isAnimSceneActive, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the flag set by the row before; otherwise isSpeakActive from the first row would
    // still block the animation row, which has to open.
    App::ResetState();
    OpenScreen("COLLECTION");
    *c.flag = c.value;
    Sounds();
    // Press reports true for the refused rows too, so it says the press was delivered, not that
    // the button acted.
    ASSERT_TRUE(Press("ButtonHelp"));
    Engine::Get().RunFrames(2);
    EXPECT_EQ(App::isHelpActive, c.opens);
    EXPECT_EQ(HelpLoaded(), c.opens);
    EXPECT_EQ(Sounds().size(), c.opens ? 1u : 0u);
  }
}

TEST_F(HelpTest, WhileOpenEveryGatedButtonIsRefusedAndTheCloseButtonStillWorks) {
  const struct {
    const char* scene;
    std::vector<const char*> buttons;
  } cases[] = {
      {"COLLECTION", {"Kelbo0/ButtonInfo", "Kelbo3/ButtonInfo", "ButtonMain", "ButtonMenu"}},
      {"KELBO_INFO", {"ButtonL", "ButtonR", "ButtonPrev", "ButtonNext", "ButtonCollect", "ButtonMain", "ButtonMenu"}},
  };
  auto& backend = static_cast<HeadlessBackend&>(Engine::Get().backend());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    App::ResetState();
    OpenScreen(c.scene);
    ASSERT_TRUE(Press("ButtonHelp"));
    Engine::Get().RunFrames(2);
    Sounds();
    const int shown = KelboInfoMgr::CurrentCharId;
    for (const char* b : c.buttons) ASSERT_TRUE(Press(b)) << b;
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(App::isSceneMove);
    EXPECT_FALSE(App::isMenuActive);
    EXPECT_EQ(KelboInfoMgr::CharId, 4);
    EXPECT_EQ(KelboInfoMgr::TappingCountL + KelboInfoMgr::TappingCountR, 0);
    EXPECT_EQ(KelboInfoMgr::CurrentCharId, shown);

    // The counter may already have risen in an earlier round, so the close is measured as a rise
    // of exactly one.
    const int releases = backend.releaseCount;
    ASSERT_TRUE(Press("ButtonHelpClose"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
    EXPECT_FALSE(App::isHelpActive);
    EXPECT_EQ(backend.releaseCount, releases + 1);
    Engine::Get().RunFrames(1);
    EXPECT_FALSE(HelpLoaded());
    // The same button that was refused above now starts a scene change, so closing has lifted the
    // block. The loop after it lets the fade finish before the next round resets the state.
    ASSERT_TRUE(Press("ButtonMain"));
    EXPECT_TRUE(App::isSceneMove);
    while (FadeManager::Instance()->isFading) Engine::Get().Step();
  }
}

TEST_F(HelpTest, CloseButtonOnlyAsksWhetherButtonsAreOn) {
  OpenScreen("COLLECTION");
  ASSERT_TRUE(Press("ButtonHelp"));
  Engine::Get().RunFrames(2);
  // Switched off after the help is open, since this flag would also have kept ButtonHelp from
  // opening it.
  App::isBtnActive = false;
  Sounds();
  ASSERT_TRUE(Press("ButtonHelpClose"));
  Engine::Get().RunFrames(1);
  EXPECT_TRUE(App::isHelpActive);
  EXPECT_TRUE(HelpLoaded());
  EXPECT_TRUE(Sounds().empty());
  // Other flags are not its business.
  App::isBtnActive = true;
  // Both would refuse ButtonHelp, as the gate table above shows; the close button has to go
  // through regardless.
  App::isSpeakActive = true;
  App::isSceneMove = true;
  ASSERT_TRUE(Press("ButtonHelpClose"));
  Engine::Get().RunFrames(1);
  EXPECT_FALSE(App::isHelpActive);
  EXPECT_FALSE(HelpLoaded());
}

TEST_F(HelpTest, WheelOverTheOpenHelpScrollsItAndNotTheListBeneath) {
  OpenScreen("COLLECTION");
  LoopScrollRect& collection = ListOf("Loop Vertical Scroll Rect Kelbo");
  ASSERT_TRUE(Press("ButtonHelp"));
  Engine::Get().RunFrames(2);
  LoopScrollRect& help = ListOf("Loop Vertical Scroll Rect Help");
  // The help covers this point, so its offset takes the full 300 and the list below stays at 0.
  // After closing, a turn of 150 at the same point reaches the collection list.
  test::Wheel(240, 400, 300);
  Engine::Get().Step();
  EXPECT_FLOAT_EQ(help.ScrollOffset(), 300);
  EXPECT_FLOAT_EQ(collection.ScrollOffset(), 0);
  EXPECT_NE(Engine::Get().Find("HelpDetailDox4"), nullptr);

  ASSERT_TRUE(Press("ButtonHelpClose"));
  Engine::Get().RunFrames(1);
  test::Wheel(240, 400, 150);
  Engine::Get().Step();
  EXPECT_FLOAT_EQ(collection.ScrollOffset(), 150);
}

}  // namespace
}  // namespace kelbo::test
