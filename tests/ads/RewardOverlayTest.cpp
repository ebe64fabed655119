// The reward overlay over the raising screen, driven by presses as a player
// would, with the stand-in advertising service answering.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsUi.h"
#include "ads/AdsWorld.h"
#include "ads/RewardScene.h"
#include "engine/LayoutJson.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

class RewardOverlayTest : public test::AdsWorld {
 protected:
  // The raising screen, then its reset button.
  void OpenFromKelbo() {
    Open("KELBO");
    E().RunFrames(2);
    ASSERT_EQ(E().ActiveSceneName(), "KELBO");
    ASSERT_TRUE(Press("ButtonReset"));
    E().Step();
    ASSERT_TRUE(E().scenes().IsLoaded("RewardScene"));
    E().TakeSoundStarts();
  }
  // Throws (and so fails the test) when the overlay is not there.
  static RewardScene& Scene() {
    GameObject* o = E().Find("RewardScene");
    RewardScene* r = o ? o->Get<RewardScene>() : nullptr;
    if (!r) throw std::runtime_error("no reward overlay");
    return *r;
  }
  static AdRewardedVideo& Ad() { return *AdService::RewardedVideo(); }
  static bool AdCloseShown() { return Shown("ButtonAdClose"); }
  // Press watch and let the video run to its end.
  static void WatchToTheEnd() {
    ASSERT_TRUE(Press("ButtonWatch"));
    ASSERT_TRUE(RunUntil(AdCloseShown, 200));
  }
  // The panel's messages, oldest first, after checking each entry's form.
  static std::vector<std::string> LogMessages(const std::string& logText) {
    static const std::regex entry(R"(<size=18>\d\d:\d\d:\d\d: (.*)</size>)");
    std::vector<std::string> out;
    size_t start = 0;
    while (start < logText.size()) {
      size_t end = logText.find('\n', start);
      EXPECT_NE(end, std::string::npos) << "entry without its line break";
      if (end == std::string::npos) break;
      std::smatch m;
      std::string line = logText.substr(start, end - start);
      EXPECT_TRUE(std::regex_match(line, m, entry)) << line;
      out.insert(out.begin(), m.size() > 1 ? m[1].str() : line);
      start = end + 1;
    }
    return out;
  }
};

TEST_F(RewardOverlayTest, WatchingToTheEndThenCollectingRebirthsTheCreatureAndReturnsToKelbo) {
  OpenFromKelbo();
  EXPECT_EQ(App::addMoveRewardType, 0);  // used up by the overlay
  EXPECT_EQ(RewardSceneMgr::rewardType, App::TYPE_CRYSTAL);
  EXPECT_TRUE(Shown("popAddUICrys"));
  EXPECT_FALSE(Shown("popAddUICrysGet"));
  EXPECT_FALSE(App::OnClickcheck(false));

  ASSERT_TRUE(Press("ButtonWatch"));
  EXPECT_FALSE(BtnAddMove::isActive);
  E().RunFrames(2);
  ASSERT_EQ(Ad().state(), AdFullScreen::State::Playing);
  ASSERT_NE(E().Find("ButtonAdClose"), nullptr);
  EXPECT_FALSE(AdCloseShown());
  // The stand-in video shows how far it has played and the seconds left.
  auto played = [&] { return E().Find("AdProgressBar")->sprite->width; };
  std::vector<float> widths;
  for (int second = 1; second < AdRewardedVideo::VIDEO_SECONDS; ++second) {
    E().RunSeconds(1.0);
    widths.push_back(played());
    EXPECT_EQ(E().Find("TextAdCountdown")->Text(),
              "あと " + std::to_string(static_cast<int>(AdRewardedVideo::VIDEO_SECONDS) - second) + " びょう");
  }
  for (size_t i = 1; i < widths.size(); ++i) EXPECT_GT(widths[i], widths[i - 1]) << "the bar stood still";
  E().RunSeconds(0.9);
  EXPECT_FALSE(AdCloseShown());
  EXPECT_TRUE(Shown("popAddUICrys"));
  EXPECT_TRUE(RunUntil(AdCloseShown, 4));
  EXPECT_EQ(played(), E().Find("AdProgressTrack")->sprite->width) << "played to the end: the bar is full";

  // Finished: the collect panel waits behind the advert's close button.
  EXPECT_TRUE(BtnAddMove::isActive);
  EXPECT_FALSE(Shown("popAddUICrys"));
  EXPECT_TRUE(Shown("popAddUICrysGet"));
  EXPECT_EQ(Record().generationNum, 3);
  ASSERT_TRUE(Press("ButtonAdClose"));
  EXPECT_FALSE(AdCloseShown());
  E().Step();
  EXPECT_EQ(E().Find("ButtonAdClose"), nullptr);

  EXPECT_EQ(LogMessages(Scene().logText),
            (std::vector<std::string>{"読込開始", "kelbo-app: 準備完了", "kelbo-app: 再生開始(kelbo-house)",
                                      "kelbo-app: 再生完了(kelbo-house)", "kelbo-app: 広告終了(kelbo-house)"}));
  EXPECT_TRUE(Log::Contains("AdRewardedVideo HandleCloseAd appId=kelbo-app adNetworkKey=kelbo-house"));

  ASSERT_TRUE(Press("ButtonGet"));
  EXPECT_FALSE(App::isAnimSceneActive);
  EXPECT_TRUE(App::isSceneMove);
  for (const PlayerData& r : {Record(), SavedRecord()}) {
    EXPECT_EQ(r.charId, 1);
    EXPECT_EQ(r.generationNum, 4);
    EXPECT_EQ(r.total_tap_chara_life, 0);
    EXPECT_EQ(r.tap_current_chara, 0);
    EXPECT_FLOAT_EQ(r.friend_rate, 50.f);
    EXPECT_FLOAT_EQ(r.hunger_rate, 0.f);
    EXPECT_EQ(r.total_tap_game, 500);  // the game's total stays
  }
  ASSERT_TRUE(RunUntil([] { return E().ActiveSceneName() == "KELBO" && !E().scenes().IsLoaded("RewardScene"); }, 30));
  E().RunFrames(12);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_TRUE(App::OnClickcheck(false));
}

TEST_F(RewardOverlayTest, CollectingTwiceInOneVisitRebirthsOnceAndTheNextVisitMayCollectAgain) {
  OpenFromKelbo();
  WatchToTheEnd();
  ASSERT_TRUE(Press("ButtonGet"));
  ASSERT_TRUE(Press("ButtonGet"));
  EXPECT_EQ(Record().generationNum, 4);
  ASSERT_TRUE(RunUntil([] { return E().ActiveSceneName() == "KELBO" && !App::isSceneMove; }, 40));
  EXPECT_EQ(Record().generationNum, 4);

  ASSERT_TRUE(Press("ButtonReset"));
  E().Step();
  EXPECT_FALSE(Scene().isGet);
  WatchToTheEnd();
  ASSERT_TRUE(Press("ButtonGet"));
  EXPECT_EQ(Record().generationNum, 5);
}

// A second うけとる in the very frame the fade-out asks for the raising screen
// must not load it again: an overlay opened on the new screen would be wiped
// and leave the gate shut for good.
TEST_F(RewardOverlayTest, ASecondCollectAsTheLoadIsAskedForDoesNotLoadTheScreenTwice) {
  struct Case {
    const char* button;
    const char* overlay;
    bool* flag;
  };
  for (const Case& c : {Case{"ButtonMenu", "MENU", &App::isMenuActive}, Case{"ButtonHelp", "HELP", &App::isHelpActive},
                        Case{"ButtonReset", "RewardScene", &App::isAnimSceneActive}}) {
    SCOPED_TRACE(c.button);
    TearDown();  // each case in a world of its own
    SetUp();
    OpenFromKelbo();
    WatchToTheEnd();
    ASSERT_TRUE(Press("ButtonGet"));
    ASSERT_TRUE(RunUntil([] { return E().HasPendingFullSceneLoad(); }, 30));
    ASSERT_TRUE(Press("ButtonGet"));
    E().Step();
    ASSERT_EQ(E().ActiveSceneName(), "KELBO");
    std::weak_ptr<int> screen = E().Find("GameObjectMgr")->LifeToken();
    E().Step();
    ASSERT_TRUE(Press(c.button));
    E().RunFrames(30);
    EXPECT_FALSE(screen.expired()) << "the raising screen was loaded a second time";
    EXPECT_TRUE(E().scenes().IsLoaded(c.overlay));
    EXPECT_TRUE(*c.flag);
  }
}

// The close button is locked from watch until the service reports how the
// attempt ended, whichever way that is.
TEST_F(RewardOverlayTest, CloseIsLockedWhileAVideoLoadsOrPlaysAndWorksAgainAfterTheAttempt) {
  struct Case {
    const char* name;
    AdMode mode;
    bool waitForFinish;  // run the video to its end
    bool closeAdvert;    // and press the advert's close button
    bool offerStays;     // the offer panel is still the one shown
    const char* lastLog;
  };
  const Case cases[] = {
      {"no fill", AdMode::NoFill, false, false, true, "kelbo-app: 準備失敗"},
      {"play failure", AdMode::PlayFail, false, false, true, "kelbo-app: 再生失敗(kelbo-house)"},
      {"finished", AdMode::Ok, true, false, false, "kelbo-app: 再生完了(kelbo-house)"},
      {"finished and closed", AdMode::Ok, true, true, false, "kelbo-app: 広告終了(kelbo-house)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AdServiceSettings::mode = c.mode;
    OpenFromKelbo();
    ASSERT_TRUE(Press("ButtonWatch"));

    ASSERT_TRUE(Press("ButtonClose"));  // loading
    E().Step();
    if (c.mode == AdMode::Ok) {
      ASSERT_EQ(Ad().state(), AdFullScreen::State::Starting);
      ASSERT_TRUE(Press("ButtonClose"));  // about to play
      E().Step();
      ASSERT_EQ(Ad().state(), AdFullScreen::State::Playing);
      ASSERT_TRUE(Press("ButtonClose"));  // playing
      E().RunSeconds(2);
      ASSERT_TRUE(Press("ButtonClose"));
    }
    E().Step();
    EXPECT_TRUE(E().scenes().IsLoaded("RewardScene"));
    EXPECT_TRUE(App::isAnimSceneActive);
    EXPECT_TRUE(Keys(E().TakeSoundStarts(), "se").empty());

    if (c.waitForFinish) ASSERT_TRUE(RunUntil(AdCloseShown, 200));
    if (c.closeAdvert) ASSERT_TRUE(Press("ButtonAdClose"));
    E().Step();
    EXPECT_TRUE(BtnAddMove::isActive);
    EXPECT_EQ(Shown("popAddUICrys"), c.offerStays);
    EXPECT_EQ(Shown("popAddUICrysGet"), !c.offerStays);
    const auto messages = LogMessages(Scene().logText);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), c.lastLog);
    if (c.mode == AdMode::NoFill) {
      EXPECT_TRUE(Log::Contains("AdRewardedVideo HandlePrepareFailure appId=kelbo-app errorCode=3"));
      EXPECT_EQ(E().Find("AdRewardedVideoPanel"), nullptr);  // nothing was played
    }

    ASSERT_TRUE(Press("ButtonClose"));
    EXPECT_FALSE(App::isAnimSceneActive);
    EXPECT_EQ(Keys(E().TakeSoundStarts(), "se"), (std::vector<std::string>{"key1"}));
    E().Step();
    EXPECT_FALSE(E().scenes().IsLoaded("RewardScene"));
    EXPECT_EQ(Record().generationNum, 3);  // closing grants nothing
    EXPECT_TRUE(App::OnClickcheck(false));
  }
}

TEST_F(RewardOverlayTest, AfterANoFillThePlayerMayTryAgain) {
  AdServiceSettings::mode = AdMode::NoFill;
  OpenFromKelbo();
  ASSERT_TRUE(Press("ButtonWatch"));
  E().RunFrames(3);
  ASSERT_TRUE(BtnAddMove::isActive);
  AdServiceSettings::mode = AdMode::Ok;
  WatchToTheEnd();
  EXPECT_TRUE(Shown("popAddUICrysGet"));
}

// The overlay's buttons hand their presses to its one RewardScene, the only
// listener: every event is handled (and the video played) once per visit.
TEST_F(RewardOverlayTest, OneListenerPerVisitEvenAfterEarlierVisits) {
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    if (visit == 0) {
      OpenFromKelbo();
    } else {
      ASSERT_TRUE(Press("ButtonReset"));
      E().Step();
    }
    EXPECT_EQ(Ad().listenerCount(), 1u);
    ASSERT_TRUE(Press("ButtonWatch"));
    E().RunFrames(3);
    EXPECT_EQ(LogMessages(Scene().logText),
              (std::vector<std::string>{"読込開始", "kelbo-app: 準備完了", "kelbo-app: 再生開始(kelbo-house)"}));
    ASSERT_TRUE(RunUntil(AdCloseShown, 200));
    ASSERT_TRUE(Press("ButtonAdClose"));
    ASSERT_TRUE(Press("ButtonClose"));
    E().Step();
    ASSERT_FALSE(E().scenes().IsLoaded("RewardScene"));
  }
}

TEST_F(RewardOverlayTest, AnotherRewardTypeShowsNoPanelAndGrantsNothing) {
  Open("KELBO");
  App::addMoveRewardType = App::TYPE_GROW_ITEM;
  App::ShowRewardScene();
  E().Step();
  EXPECT_EQ(App::addMoveRewardType, 0);
  EXPECT_EQ(RewardSceneMgr::rewardType, App::TYPE_GROW_ITEM);
  EXPECT_FALSE(Shown("PopAddRewardType1"));
  EXPECT_FALSE(Shown("ButtonWatch"));
  // The close button stands outside the panels, so this overlay can be left.
  EXPECT_TRUE(Shown("ButtonClose"));

  // Driven from code, as no button of this layout is on screen for it.
  Scene().InitReward();
  E().RunSeconds(AdRewardedVideo::VIDEO_SECONDS + 0.5);
  ASSERT_EQ(Ad().state(), AdFullScreen::State::Closable);
  EXPECT_FALSE(Shown("popAddUICrysGet"));
  Scene().GetRewardHideRewardMove();
  EXPECT_EQ(Record().generationNum, 3);
  EXPECT_EQ(Record().charId, 7);
}

// No layout of the game carries an opening BtnAddMove; this one is pressed
// from the open menu, where it counts as a menu button.
TEST_F(RewardOverlayTest, AnOpeningButtonNeedsAnItemIdAndAlwaysReleasesTheMenu) {
  struct Case {
    int itemId;
    bool opens;
  };
  for (const Case c : {Case{0, false}, Case{-1, false}, Case{5, true}}) {
    SCOPED_TRACE(c.itemId);
    TearDown();
    SetUp();
    Open("KELBO");
    GameObject* b = E().CreatePersistentObject("ButtonAddMove");
    b->button = Button{"BtnAddMove.OnClickShowAddMove"};
    b->AddBehaviour(Registry::Get().Create("BtnAddMove"),
                    LayoutValuesFromJson(nlohmann::json{{"isMenuBtn", true}, {"rewardType", 1}, {"itemId", c.itemId}, {"itemNum", 2}}));
    ASSERT_TRUE(Press("ButtonMenu"));
    E().Step();
    ASSERT_TRUE(App::isMenuActive);
    E().TakeSoundStarts();

    ASSERT_TRUE(test::Press(b));
    EXPECT_FALSE(App::isMenuActive);
    EXPECT_EQ(App::isAnimSceneActive, c.opens);
    EXPECT_EQ(Keys(E().TakeSoundStarts(), "se"), c.opens ? std::vector<std::string>{"key1"} : std::vector<std::string>{});
    EXPECT_EQ(App::addMoveRewardItemId, c.opens ? 5 : 0);
    EXPECT_EQ(App::addMoveRewardItemNum, c.opens ? 2 : 0);
    E().Step();
    EXPECT_EQ(E().scenes().IsLoaded("RewardScene"), c.opens);
    if (c.opens) EXPECT_TRUE(Shown("popAddUICrys"));
  }
}

TEST_F(RewardOverlayTest, WithoutTheServiceTheOverlayLogsAnErrorAndStillCloses) {
  AdServiceSettings::installed = false;
  OpenFromKelbo();
  EXPECT_TRUE(Log::ContainsError("AdRewardedVideo が見つかりません"));
  ASSERT_TRUE(Press("ButtonWatch"));
  EXPECT_TRUE(BtnAddMove::isActive);
  EXPECT_EQ(Scene().logText, "");
  ASSERT_TRUE(Press("ButtonClose"));
  E().Step();
  EXPECT_FALSE(E().scenes().IsLoaded("RewardScene"));
}

TEST_F(RewardOverlayTest, LogPanelIsDrawnOnlyInDevelopmentRuns) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    TearDown();
    SetUp();
    E().devMode = dev;
    OpenFromKelbo();
    ASSERT_TRUE(Press("ButtonWatch"));
    E().RunFrames(3);
    const std::string plain = AdLogPanel::PlainText(Scene().logText);
    const GuiText* text = nullptr;
    for (auto& t : E().guiTexts)
      if (t.text == plain) text = &t;
    if (!dev) {
      EXPECT_EQ(text, nullptr);
      continue;
    }
    ASSERT_NE(text, nullptr);
    // 1080 x 1620: the bottom quarter from y 1215, at the entries' own size.
    EXPECT_EQ(text->size, 18);
    EXPECT_EQ(text->color, Color::White());
    EXPECT_FLOAT_EQ(text->x, 0.f);
    EXPECT_FLOAT_EQ(text->y, 1215.f);
    EXPECT_FLOAT_EQ(text->w, 1080.f);
    EXPECT_FLOAT_EQ(text->h, 405.f);
    EXPECT_EQ(plain.find("<size"), std::string::npos);
    EXPECT_EQ(plain.find("</size>"), std::string::npos);
    EXPECT_EQ(plain.substr(plain.size() - std::string("読込開始\n").size()), "読込開始\n");
    bool box = false;
    for (auto& r : E().guiRects) box = box || (r.x == 0.f && r.y == 1215.f && r.w == 1080.f && r.h == 405.f);
    EXPECT_TRUE(box);
  }
}

TEST(AdLogPanelTest, EntriesGoOnTopInTheirRichTextForm) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(AdLogPanel::Entry("kelbo-app: 準備完了", t), "<size=18>09:05:07: kelbo-app: 準備完了</size>\n");
  t.tm_hour = 21;
  EXPECT_EQ(AdLogPanel::Entry("x", t), "<size=18>21:05:07: x</size>\n");

  std::string log;
  AdLogPanel::Add(log, "first");
  AdLogPanel::Add(log, "second");
  const std::string plain = AdLogPanel::PlainText(log);
  EXPECT_EQ(plain.find("second"), 10u);  // "HH:mm:ss: " then the newest message
  EXPECT_GT(plain.find("first"), plain.find("second"));
}

TEST(AdLogPanelTest, EachRunOfEntriesIsDrawnAtTheSizeItsTagGives) {
  const std::string log = "<size=18>a</size>\n<size=18>b</size>\nplain\n<size=30>big</size>\n<size=x>odd</size>\n";
  const auto blocks = AdLogPanel::Blocks(log, 24);
  ASSERT_EQ(blocks.size(), 4u);
  const struct {
    int size;
    const char* text;
    int lines;
  } want[] = {{18, "a\nb\n", 2}, {24, "plain\n", 1}, {30, "big\n", 1}, {24, "odd\n", 1}};
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blocks[i].size, want[i].size);
    EXPECT_EQ(blocks[i].text, want[i].text);
    EXPECT_EQ(blocks[i].lines, want[i].lines);
  }
}

}  // namespace
}  // namespace kelbo
