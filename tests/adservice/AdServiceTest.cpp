// The stand-in service on its own: what it reports, in which order and when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

// Each callback appends one line of text to a list, so a test can compare a whole run of events,
// order included, with one equality check.
class AdServiceTest : public test::AdsWorld {
 protected:
  // The lambdas keep a reference to the vector, so it has to outlive each step that can still
  // deliver an event. The finish, failed and close entries drop their arguments.
  static AdVideoHandlers Recorder(std::vector<std::string>& events) {
    AdVideoHandlers h;
    h.prepareSuccess = [&events](const std::string& a) { events.push_back("prepareSuccess " + a); };
    h.prepareFailure = [&events](const std::string& a, int code) {
      events.push_back("prepareFailure " + a + " " + std::to_string(code));
    };
    h.startPlaying = [&events](const std::string& a, const std::string& n) { events.push_back("start " + a + " " + n); };
    h.finishPlaying = [&events](const std::string&, const std::string&) { events.push_back("finish"); };
    h.failedPlaying = [&events](const std::string&, const std::string&) { events.push_back("failed"); };
    h.closeAd = [&events](const std::string&, const std::string&) { events.push_back("close"); };
    return h;
  }
};

// The rewarded video plays when prepared, as the reward overlay asks.
TEST_F(AdServiceTest, RewardedVideoReportsItsEventsInOrderAFrameAfterEachCall) {
  struct Case {
    AdMode mode;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {AdMode::Ok, {"prepareSuccess kelbo-app", "start kelbo-app kelbo-house", "finish", "close"}},
      {AdMode::NoFill, {"prepareFailure kelbo-app 3"}},
      {AdMode::PlayFail, {"prepareSuccess kelbo-app", "failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Rebuilding by hand gives each mode a world of its own. The mode is set after that, before
    // the service object is first asked for.
    TearDown();
    SetUp();
    AdServiceSettings::mode = c.mode;
    std::vector<std::string> events;
    AdRewardedVideo& ad = *AdService::RewardedVideo();
    ad.AddHandlers(nullptr, Recorder(events));
    ad.Load();
    // Load only queues its outcome: nothing is reported inside the call, and the next step
    // delivers it.
    EXPECT_TRUE(events.empty());
    E().Step();
    // With NoFill nothing is prepared. Playing anyway would add a "failed" entry, as the next test
    // shows, and break the expected single event.
    if (ad.IsPrepared()) {
      ad.Play();
      EXPECT_EQ(events.size(), 1u);
    }
    // The extra 0.2 s carries the run past the end of the video, so "finish" is due before the
    // close button is looked for.
    E().RunSeconds(AdRewardedVideo::VIDEO_SECONDS + 0.2);
    // Only the Ok case needs the press. Should the button be missing there, the list below would
    // lack its "close".
    if (GameObject* close = E().Find("ButtonAdClose", Match::Shown)) EXPECT_TRUE(test::Press(close));
    E().Step();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(E().Find("ButtonAdClose", Match::Shown), nullptr);
  }
}

TEST_F(AdServiceTest, PlayingWithNothingPreparedFails) {
  std::vector<std::string> events;
  AdInterstitial& ad = *AdService::Interstitial();
  ad.AddHandlers(nullptr, Recorder(events));
  ad.Play();
  E().Step();
  EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(E().Find("AdInterstitialPanel"), nullptr);
}

TEST_F(AdServiceTest, HandlersGoWithTheBehaviourThatRegisteredThem) {
  std::vector<std::string> events;
  GameObject* owner = E().CreatePersistentObject("Listener");
  owner->AddBehaviour(Registry::Get().Create("BtnReward"));
  AdRewardedVideo& ad = *AdService::RewardedVideo();
  // Registering under a behaviour ties the handlers to it; the other tests pass nullptr and so
  // name no owner.
  ad.AddHandlers(owner->behaviours().front().get(), Recorder(events));
  EXPECT_EQ(ad.listenerCount(), 1u);
  E().Destroy(owner);
  ad.Load();
  // Two frames give the load time to report. The listener count is read only after them, so it
  // need not drop within Destroy itself.
  E().RunFrames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ad.listenerCount(), 0u);
}

TEST_F(AdServiceTest, ServiceObjectsAreMadeAgainInANewWorld) {
  ASSERT_NE(AdService::RewardedVideo(), nullptr);
  ASSERT_NE(AdService::Banner(), nullptr);
  // Both objects were requested in the old world first, so a pointer kept from there would show up
  // as a mismatch with what Find returns in the new one.
  TearDown();
  SetUp();
  AdRewardedVideo* ad = AdService::RewardedVideo();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(E().Find(AdService::REWARDED_VIDEO_OBJECT), ad->gameObject());
  EXPECT_EQ(AdService::RewardedVideo(), ad);  // one per world
  GameObject* banner = AdService::Banner()->gameObject();
  EXPECT_EQ(banner, E().Find(AdService::BANNER_OBJECT));
  EXPECT_NE(AdService::Interstitial()->gameObject(), banner);
  std::vector<std::string> events;
  ad->AddHandlers(nullptr, Recorder(events));
  ad->Load();
  E().Step();
  EXPECT_EQ(events, (std::vector<std::string>{"prepareSuccess kelbo-app"}));

  // Objects survive a change of full screen.
  Open("CONFIG");
  EXPECT_EQ(AdService::RewardedVideo(), ad);
}

}  // namespace
}  // namespace kelbo
