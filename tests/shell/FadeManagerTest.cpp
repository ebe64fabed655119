#include <gtest/gtest.h>

#include <vector>

#include "shell/SceneFlow.h"
#include "shell/ShellTestWorld.h"

namespace kelbo {
namespace {

class FadeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::NewShellWorld(); }
  FadeManager& Fader() { return *FadeManager::Instance(); }
};

TEST_F(FadeManagerTest, FaderSurvivesSceneChangesAndASecondOneRemovesItself) {
  FadeManager* first = FadeManager::Instance();
  ASSERT_NE(first, nullptr);
  // The logo scene loaded again brings a second fader, which goes away.
  Engine::Get().LoadScene("LOGO");
  Engine::Get().RunFrames(2);
  EXPECT_EQ(FadeManager::Instance(), first);
  int faders = 0;
  for (auto* o : Engine::Get().AllObjects())
    if (o->Get<FadeManager>()) ++faders;
  EXPECT_EQ(faders, 1);
}

TEST_F(FadeManagerTest, FadesOutLinearlyLoadsOpaqueAndFadesBackIn) {
  Engine& e = Engine::Get();
  FadeTo("TOP");
  std::vector<float> alphas{Fader().fadeAlpha};
  int loadedAt = -1;
  for (int i = 1; i <= 30 && Fader().isFading; ++i) {
    bool before = e.HasPendingSceneChange();
    e.Step();
    if (loadedAt < 0 && e.ActiveSceneName() == "TOP") loadedAt = i;
    (void)before;
    alphas.push_back(Fader().isFading ? Fader().fadeAlpha : -1.f);
  }
  EXPECT_FLOAT_EQ(alphas[0], 0.f);
  for (int i = 1; i <= 9; ++i) EXPECT_NEAR(alphas[i], i / 9.f, 0.02f) << "frame " << i;
  // The new scene arrives with the frame after the fully opaque one.
  ASSERT_GT(loadedAt, 0);
  EXPECT_NEAR(alphas[loadedAt - 1], 1.f, 1e-5f);
  EXPECT_FALSE(Fader().isFading);
  // Out and in take about 0.3 s each.
  int frames = static_cast<int>(alphas.size()) - 1;
  EXPECT_GE(frames, 19);
  EXPECT_LE(frames, 23);
}

TEST_F(FadeManagerTest, OnlyOneChangeAtATime) {
  Engine& e = Engine::Get();
  FadeTo("TOP");
  e.RunFrames(3);
  FadeTo("AdSample");  // a quick second tap on a button without a gate
  EXPECT_EQ(Fader().targetScene(), "TOP");
  EXPECT_TRUE(Log::Contains("ignored"));
  e.RunFrames(40);
  EXPECT_EQ(e.ActiveSceneName(), "TOP");
}

TEST_F(FadeManagerTest, ARequestDuringTheFadeInTakesOverSoTheGateCannotStayShut) {
  Engine& e = Engine::Get();
  FadeTo("TOP");
  while (e.ActiveSceneName() != "TOP") e.Step();
  e.Step();
  ASSERT_TRUE(Fader().isFading);  // fading in over the new screen, which takes taps
  float alpha = Fader().fadeAlpha;
  FadeTo("AdSample");
  EXPECT_EQ(Fader().targetScene(), "AdSample");
  EXPECT_NEAR(Fader().fadeAlpha, alpha, 1e-5f);  // no jump back to clear
  e.RunFrames(40);
  EXPECT_EQ(e.ActiveSceneName(), "AdSample");
  EXPECT_FALSE(Fader().isFading);
}

TEST_F(FadeManagerTest, MissingFaderIsLoggedAndNothingChanges) {
  test::NewHeadlessWorld();
  EXPECT_EQ(FadeManager::Instance(), nullptr);
  EXPECT_TRUE(Log::ContainsError("FadeManageris nothing"));
  FadeTo("TOP");
  Engine::Get().RunFrames(20);
  EXPECT_EQ(Engine::Get().ActiveSceneName(), "");
}

TEST_F(FadeManagerTest, LogoFadesToTitleAfterItsAnimations) {
  Engine& e = Engine::Get();
  // 0.5 + 2 + 0.2 + 1 s of logo before the change starts.
  e.RunSeconds(3.6);
  EXPECT_NE(e.ActiveSceneName(), "TOP");
  e.RunSeconds(1.0);
  EXPECT_EQ(e.ActiveSceneName(), "TOP");
  EXPECT_FALSE(App::isSceneMove);
}

}  // namespace
}  // namespace kelbo
