// The banner of the raising screen on the stand-in service.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsWorld.h"
#include "ads/BannerAutoRefreshScene.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

class BannerTest : public test::AdsWorld {
 protected:
  void OpenKelbo() {
    Open("KELBO");
    E().Step();
    ASSERT_EQ(E().ActiveSceneName(), "KELBO");
    ASSERT_NE(Banner(), nullptr);
  }
  static BannerAutoRefreshScene* Banner() {
    GameObject* o = E().Find("Banner");
    return o ? o->Get<BannerAutoRefreshScene>() : nullptr;
  }
  static AdBanner& Ad() { return *AdService::Banner(); }
};

// The stage's bottom centre: on a window taller than the stage that is above
// the window's bottom edge; a banner too big for the free strip under the
// buttons (68 x 480 units) is scaled down to fit it.
TEST_F(BannerTest, IsThreeHundredTwentyByFiftyDensityPixelsAtTheBottomCentreOfTheScreen) {
  struct Case {
    int w, h;
    float dpi;
    float bw, bh, x, y;
  };
  const Case cases[] = {
      {1080, 1620, 480.f, 960, 150, 60, 1470},
      // A taller screen shows more below the stage: the banner keeps to the bottom edge.
      {720, 1280, 320.f, 640, 100, 40, 1180},     // 1.5 px a unit
      {1080, 2340, 420.f, 840, 131, 120, 2209},   // 131.25 px: the whole part
      {480, 800, 240.f, 435, 68, 22.5f, 732},     // 75 units high: scaled to 68
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
    TearDown();
    MakeWorld(std::make_unique<HeadlessBackend>(c.w, c.h, c.dpi));
    OpenKelbo();
    E().Step();
    BannerAutoRefreshScene& b = *Banner();
    EXPECT_EQ(b.width, c.bw);
    EXPECT_EQ(b.height, c.bh);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_TRUE(App::initAddBanner);
    EXPECT_EQ(b.mLoadRetryCount, 0);
    AdBanner::Rect r = Ad().rect();
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.w, c.bw);
    EXPECT_EQ(r.h, c.bh);
    EXPECT_TRUE(Ad().shown());

    // Centred, resting on the bottom edge of what the screen shows.
    GameObject* view = Ad().view();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ActiveInHierarchy());
    const float scale = E().ComputeView().scale;
    EXPECT_NEAR(view->Position().x, 240.f, 1e-3);
    EXPECT_NEAR(view->Position().y - view->sprite->height * 0.5f, E().VisibleRect().bottom, 1e-3);
    EXPECT_NEAR(view->sprite->width * scale, c.bw, 1e-2);
    EXPECT_NEAR(view->sprite->height * scale, c.bh, 1e-2);
  }
}

// Whatever the window's shape, and after every resize, the banner lies in
// the stage, fits the window, and covers no button a player could press.
TEST_F(BannerTest, StaysInTheStageOverNoButtonThroughResizes) {
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{1080, 1620}, {400, 300}, {1920, 1080}, {360, 1400}, {300, 450}, {2000, 600}};
  for (const char* screen : {"KELBO", "COLLECTION"}) {
    SCOPED_TRACE(screen);
    TearDown();
    MakeWorld(std::make_unique<HeadlessBackend>(1080, 1620, 480.f));
    Open(screen);
    E().RunFrames(2);
    ASSERT_NE(Ad().view(), nullptr);
    for (const Shape& s : shapes) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
      backend->SetScreen(s.w, s.h);
      E().Step();  // the frame after a resize shows the banner in its new place
      GameObject* view = Ad().view();
      ASSERT_NE(view, nullptr);
      const Vec2 c = view->Position();
      const float hw = view->sprite->width * 0.5f, hh = view->sprite->height * 0.5f;
      EXPECT_GE(c.x - hw, -1e-3f);
      EXPECT_LE(c.x + hw, 480.f + 1e-3f);
      EXPECT_NEAR(c.y - hh, E().VisibleRect().bottom, 1e-3f);
      EXPECT_LE(Ad().rect().w, static_cast<float>(s.w));
      EXPECT_NEAR(c.x, 240.f, 1e-3f);
      // With the banner out of the way, nothing a tap could press lies under it.
      view->SetActive(false);
      for (int gx = 0; gx <= 10; ++gx)
        for (int gy = 0; gy <= 4; ++gy) {
          const float px = c.x - hw + 2.f * hw * gx / 10.f, py = c.y - hh + 2.f * hh * gy / 4.f;
          GameObject* under = E().ButtonAt(px, py);
          EXPECT_TRUE(under == nullptr || under->button->handler.empty())
              << under->name() << " under the banner at " << px << "," << py;
        }
      view->SetActive(true);
    }
  }
}

TEST_F(BannerTest, RetriesAtMostFiveTimesInARowAndASuccessStartsTheCountAgain) {
  AdServiceSettings::mode = AdMode::NoFill;
  OpenKelbo();
  ASSERT_TRUE(RunUntil([] { return Ad().loadsStarted() == 3; }, 10));
  AdServiceSettings::mode = AdMode::Ok;  // the third load finds an advert
  E().RunFrames(2);
  EXPECT_EQ(Banner()->mLoadRetryCount, 0);
  EXPECT_TRUE(Ad().shown());
  EXPECT_EQ(Ad().message(), 1);

  AdServiceSettings::mode = AdMode::NoFill;
  E().RunSeconds(BannerAutoRefreshScene::REFRESH_SECONDS + 1);
  // The refresh and five immediate retries fail; then no more loads.
  EXPECT_EQ(Ad().loadsStarted(), 3 + 1 + 5);
  EXPECT_EQ(Banner()->mLoadRetryCount, 6);
  AdServiceSettings::mode = AdMode::Ok;
  E().RunSeconds(2 * BannerAutoRefreshScene::REFRESH_SECONDS);
  EXPECT_EQ(Ad().loadsStarted(), 9);
  // The banner stays as it was.
  EXPECT_TRUE(Ad().shown());
  EXPECT_EQ(Ad().message(), 1);
  EXPECT_NE(Banner()->logText.find("kelbo-app: 準備失敗"), std::string::npos);
  EXPECT_TRUE(Log::Contains("AdBanner HandleLoadError appId=kelbo-app errorCode=3"));
}

TEST_F(BannerTest, FailingFromTheStartShowsNothingAfterSixLoads) {
  AdServiceSettings::mode = AdMode::NoFill;
  OpenKelbo();
  E().RunSeconds(BannerAutoRefreshScene::REFRESH_SECONDS + 1);
  EXPECT_EQ(Ad().loadsStarted(), 6);
  EXPECT_FALSE(Ad().shown());
  EXPECT_EQ(Ad().view(), nullptr);
}

TEST_F(BannerTest, RefreshesEverySixtySecondsWithTheNextMessage) {
  OpenKelbo();
  E().Step();
  ASSERT_EQ(Ad().message(), 1);
  const int expected[] = {2, 3, 1};
  for (int m : expected) {
    E().RunSeconds(BannerAutoRefreshScene::REFRESH_SECONDS - 0.5);
    EXPECT_NE(Ad().message(), m);
    EXPECT_TRUE(RunUntil([m] { return Ad().message() == m; }, 30));
  }
  EXPECT_EQ(Ad().loadsStarted(), 4);
  ASSERT_NE(Ad().view(), nullptr);
  EXPECT_TRUE(test::Press(Ad().view()));
  EXPECT_EQ(Banner()->logText.find("<size=18>"), 0u);
  EXPECT_NE(Banner()->logText.find("kelbo-app: 広告クリック</size>\n"), std::string::npos);
  EXPECT_LT(Banner()->logText.find("広告クリック"), Banner()->logText.find("準備完了"));
}

// The open menu's veil takes every tap it covers, the banner's included.
TEST_F(BannerTest, TheMenuVeilTakesTheTapsItCovers) {
  OpenKelbo();
  E().Step();
  ASSERT_NE(Ad().view(), nullptr);
  ASSERT_TRUE(Press("ButtonMenu"));
  E().Step();
  ASSERT_TRUE(E().scenes().IsLoaded("MENU"));
  const int tapsBefore = Record().total_tap_game;
  for (const char* name : {"AdBannerView", "ButtonL", "ButtonHelp", "ButtonFood"}) {
    SCOPED_TRACE(name);
    GameObject* under = E().Find(name);
    ASSERT_NE(under, nullptr);
    const Vec2 at = under->Position();
    GameObject* hit = E().ButtonAt(at.x, at.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->scene()->name(), "MENU") << "tap reached " << hit->name();
    test::TapAt(at.x, at.y);
    E().Step();
  }
  EXPECT_EQ(Banner()->logText.find("広告クリック"), std::string::npos);
  EXPECT_EQ(Record().total_tap_game, tapsBefore);
  EXPECT_FALSE(App::isHelpActive);
  EXPECT_TRUE(App::isMenuActive);
}

TEST_F(BannerTest, LeavingTheScreenDisposesTheViewAndStopsRefreshing) {
  OpenKelbo();
  E().Step();
  ASSERT_TRUE(Ad().shown());
  const int loads = Ad().loadsStarted();
  Open("CONFIG");
  E().Step();
  EXPECT_FALSE(Ad().shown());
  EXPECT_EQ(Ad().view(), nullptr);
  EXPECT_EQ(Ad().listenerCount(), 0u);
  E().RunSeconds(BannerAutoRefreshScene::REFRESH_SECONDS + 1);
  EXPECT_EQ(Ad().loadsStarted(), loads);
  EXPECT_EQ(Ad().view(), nullptr);

  OpenKelbo();
  E().Step();
  EXPECT_TRUE(Ad().shown());
  EXPECT_EQ(Ad().loadsStarted(), loads + 1);
  ASSERT_NE(Ad().view(), nullptr);
  EXPECT_EQ(Ad().view()->scene()->name(), "KELBO");
}

}  // namespace
}  // namespace kelbo
