// A held button is drawn pressed: the window backend draws it darker while a
// press rests on it, and as before once the press is gone.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Storage.h"
#include "support/WindowWorld.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

// Red, green and blue at one window pixel of a saved frame.
std::array<int, 3> PixelAt(const std::string& file, int x, int y) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return {-1, -1, -1};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  std::array<int, 3> out{p[0], p[1], p[2]};
  SDL_FreeSurface(s);
  return out;
}

TEST(PressedLookTest, AHeldButtonIsDrawnDarkerUntilThePressEnds) {
  const std::string dir = test::FreshDir("pressed");
  SdlBackend* backend = test::NewWindowWorld(dir);
  ASSERT_NE(backend, nullptr);
  Engine& e = Engine::Get();
  e.LoadScene("TOP");
  e.RunFrames(2);
  GameObject* start = e.Find("ButtonStart", Match::Shown);
  ASSERT_NE(start, nullptr);
  const Vec2 at = start->Position();
  const Engine::View v = e.ComputeView();
  const int px = static_cast<int>(v.originX + at.x * v.scale), py = static_cast<int>(v.originY - at.y * v.scale);

  auto frame = [&](const std::string& name) {
    const std::string file = dir + "/" + name + ".png";
    backend->Render(e);
    EXPECT_TRUE(backend->SaveScreenshot(file));
    return PixelAt(file, px, py);
  };
  const auto plain = frame("plain");
  test::PointerDown(1, at.x, at.y);
  const auto held = frame("held");
  test::PointerMove(1, at.x, at.y + 100.f);  // dragged off: the press is cancelled
  const auto after = frame("after");
  test::PointerUp(1, at.x, at.y + 100.f);
  EXPECT_FALSE(App::isSceneMove) << "a cancelled press fires nothing";

  ASSERT_GE(plain[0], 0);
  EXPECT_LT(held[0] + held[1] + held[2], plain[0] + plain[1] + plain[2] - 30);
  EXPECT_EQ(after, plain);
  Engine::Reset(std::make_unique<HeadlessBackend>());  // the window goes before the test ends
  Storage::Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kelbo
