// The window's pictures of an overlay go when the overlay is hidden and the
// unused pictures are released, as the game does on every hide.
#include <gtest/gtest.h>

#include <memory>

#include "core/App.h"
#include "engine/Engine.h"
#include "backend/sdl/SdlBackend.h"
#include "support/WindowWorld.h"

namespace kelbo {
namespace {

TEST(TextureReleaseTest, AHiddenOverlaysPicturesAreGoneAfterTheRelease) {
  SdlBackend* window = test::NewWindowWorld(test::FreshDir("release"));
  ASSERT_NE(window, nullptr);
  Engine& e = Engine::Get();
  ASSERT_NE(e.LoadSceneNow("TOP", false), nullptr);
  App::ShowMenu();
  for (int i = 0; i < 30; ++i) {  // its opening animation
    e.Step();
    window->Render(e);
  }
  ASSERT_TRUE(window->HasTexture("Images/ui/panel_menu"));
  ASSERT_TRUE(window->HasTexture("Images/bg/bg_top"));

  App::HideMenu();  // unloads with the next frame, releases now
  EXPECT_FALSE(window->HasTexture("Images/ui/panel_menu"));
  EXPECT_TRUE(window->HasTexture("Images/bg/bg_top")) << "the screen below keeps its pictures";
  e.Step();
  window->Render(e);
  EXPECT_FALSE(window->HasTexture("Images/ui/panel_menu"));
  Engine::Reset(std::make_unique<HeadlessBackend>());
}

}  // namespace
}  // namespace kelbo
