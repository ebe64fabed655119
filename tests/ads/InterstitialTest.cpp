// The interstitial overlay over the raising screen: one advert, then the
// overlay closes itself whichever way the advert ends.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsWorld.h"
#include "ads/InterstitialScene.h"

namespace kelbo {
namespace {

// Opens the advert overlay above a running raising screen and checks from outside whether taps
// still reach that screen. TapCounts presses a real button and so changes the record when the gate
// is open.
class InterstitialTest : public test::AdsWorld {
 protected:
  void OpenOverKelbo() {
    Open("KELBO");
    E().RunFrames(2);
    ASSERT_EQ(E().ActiveSceneName(), "KELBO");
    KelboMgr::ShowAdd();
    E().Step();
    // ShowAdd only asks for the overlay; the scene counts as loaded after the next step.
    ASSERT_TRUE(E().scenes().IsLoaded("InterstitialScene"));
  }
  static AdInterstitial& Ad() { return *AdService::Interstitial(); }
  static bool Closed() { return !E().scenes().IsLoaded("InterstitialScene"); }
  // A tap on the creature's left hand counts only when the gate lets it through.
  static bool TapCounts() {
    // Compares with the count just before the press, so it can be called repeatedly in one test.
    const int before = App::getPlayerData()->total_tap_game;
    Press("ButtonL");
    return App::getPlayerData()->total_tap_game == before + 1;
  }
};

TEST_F(InterstitialTest, OverlayClosesOnEveryEndingAndTheRaisingScreenTakesTapsAgain) {
  struct Case {
    const char* name;
    AdMode mode;
    const char* lastLog;
  };
  const Case cases[] = {
      {"no fill", AdMode::NoFill, "kelbo-app: 準備失敗"},
      {"play failure", AdMode::PlayFail, "kelbo-app: 再生失敗(kelbo-house)"},
      {"closed after playing", AdMode::Ok, "kelbo-app: 広告終了(kelbo-house)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, so the load count checked at the end belongs to that case
    // alone.
    TearDown();
    SetUp();
    AdServiceSettings::mode = c.mode;
    OpenOverKelbo();
    EXPECT_FALSE(TapCounts());

    auto* scene = E().Find("InterstitialScene")->Get<InterstitialScene>();
    ASSERT_NE(scene, nullptr);
    std::string lastLog;
    if (c.mode == AdMode::Ok) {
      ASSERT_TRUE(RunUntil([] { return Shown("ButtonAdClose"); }, 120));
      EXPECT_FALSE(Closed());  // start and finish only log; it waits for the close
      ASSERT_TRUE(Press("ButtonAdClose"));
      EXPECT_FALSE(App::isAnimSceneActive);
      // Read before the next step, which unloads the overlay and would leave scene dangling. New
      // log entries go on top, so the text up to the first line break is the latest event.
      lastLog = scene->logText.substr(0, scene->logText.find('\n'));
      E().Step();
    } else {
      // Both failures end without a press. RunUntil tests the condition before each step, so it
      // stops as soon as the flag falls, while the overlay and its log still exist.
      ASSERT_TRUE(RunUntil([] { return !App::isAnimSceneActive; }, 30));
      lastLog = scene->logText.substr(0, scene->logText.find('\n'));
      E().Step();
    }
    EXPECT_NE(lastLog.find(c.lastLog), std::string::npos) << lastLog;
    EXPECT_TRUE(Closed());
    EXPECT_EQ(E().Find("AdInterstitialPanel"), nullptr);
    EXPECT_TRUE(TapCounts());
    EXPECT_EQ(Ad().loadsStarted(), 1);  // no retry
  }
}

TEST_F(InterstitialTest, LoadsAfterATenthOfASecondAndOffersCloseAfterTwoSeconds) {
  OpenOverKelbo();
  E().RunFrames(2);
  // The frames run so far are still inside the initial delay, so no load may have begun; the next
  // six must be enough to load and start playing.
  EXPECT_EQ(Ad().loadsStarted(), 0);
  ASSERT_TRUE(RunUntil([] { return Ad().state() == AdFullScreen::State::Playing; }, 6));
  EXPECT_EQ(Ad().loadsStarted(), 1);

  // Press finds only shown buttons, while the plain Find below also finds hidden ones. Together
  // they tell a hidden button from a missing one.
  EXPECT_FALSE(Press("ButtonAdClose"));  // there but hidden
  ASSERT_NE(E().Find("ButtonAdClose"), nullptr);
  // Stops a tenth of a second before the limit, 1.9 of 2 seconds, and the four frames after it
  // carry the advert past it.
  E().RunSeconds(AdInterstitial::CLOSE_AFTER_SECONDS - 0.1);
  EXPECT_FALSE(Press("ButtonAdClose"));
  E().RunFrames(4);
  EXPECT_TRUE(Press("ButtonAdClose"));
  E().Step();
  EXPECT_TRUE(Closed());
}

TEST_F(InterstitialTest, WithoutTheServiceTheOverlayStillCloses) {
  // Must be set before the scenes open. The first step after ShowAdd logs the missing service, and
  // the second removes the overlay.
  AdServiceSettings::installed = false;
  Open("KELBO");
  E().RunFrames(2);
  KelboMgr::ShowAdd();
  E().Step();
  EXPECT_TRUE(Log::ContainsError("AdInterstitial が見つかりません"));
  E().Step();
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(App::isAnimSceneActive);
  // An unloaded overlay is not enough: the gate must be open again too, or the raising screen
  // would stay deaf to taps.
  EXPECT_TRUE(TapCounts());
}

}  // namespace
}  // namespace kelbo
