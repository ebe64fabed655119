// Overlay flags follow their overlays: whatever removes an overlay lowers its
// flag, so a wiped overlay cannot leave the gated buttons refusing.
#include <gtest/gtest.h>

#include "shell/ShellTestWorld.h"

namespace kelbo {
namespace {

// Pairs an overlay's scene with the address of its App flag, so one loop can raise and read them
// all. Two scenes may share a flag, as the two advert scenes do.
struct Overlay {
  const char* scene;
  bool* flag;
};
const Overlay kOverlays[] = {{"MENU", &App::isMenuActive},
                             {"HELP", &App::isHelpActive},
                             {"InterstitialScene", &App::isAnimSceneActive},
                             {"RewardScene", &App::isAnimSceneActive},
                             {"SPEAK_MON", &App::isSpeakActive}};

TEST(OverlayFlagTest, AnOverlayWipedByAFullSceneChangeLowersItsFlag) {
  for (const Overlay& o : kOverlays) {
    SCOPED_TRACE(o.scene);
    test::NewShellWorld();
    Engine& e = Engine::Get();
    e.LoadScene("TOP");
    e.Step();
    *o.flag = true;
    e.LoadSceneAdditive(o.scene);
    e.Step();
    ASSERT_TRUE(e.scenes().IsLoaded(o.scene));
    // Still up after loading, so the fall checked below comes from the scene change.
    EXPECT_TRUE(*o.flag);
    e.LoadScene("TOP");
    e.Step();
    EXPECT_FALSE(e.scenes().IsLoaded(o.scene));
    EXPECT_FALSE(*o.flag);
  }
}

TEST(OverlayFlagTest, AnOverlayClosedAndReopenedBetweenTwoFramesKeepsItsFlagUp) {
  test::NewShellWorld();
  Engine& e = Engine::Get();
  e.LoadScene("TOP");
  e.Step();
  App::isMenuActive = true;
  App::ShowMenu();
  e.Step();
  // No step runs between the close and the reopening, so the next one meets both. Removing the old
  // overlay must not lower the flag already raised for the new one.
  App::isMenuActive = false;
  App::HideMenu();
  App::isMenuActive = true;
  App::ShowMenu();
  e.Step();
  EXPECT_TRUE(e.scenes().IsLoaded("MENU"));
  EXPECT_TRUE(App::isMenuActive);
}

}  // namespace
}  // namespace kelbo
