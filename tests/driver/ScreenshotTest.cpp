// Frames from the window backend (SDL's dummy video driver and the software
// renderer give pixel-exact frames without an X server). The pictures go to
// the build's test-output folder for a reviewer; the test fails on a blank frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

std::string OutputDir() {
  fs::path p = fs::path(KELBO_BINARY_DIR) / "test-output";
  fs::create_directories(p);
  return p.string();
}

// Distinct colours in a coarse sample of the picture.
int DistinctColours(const std::string& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  std::set<uint32_t> colours;
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 4)
    for (int x = 0; x < s->w; x += 4) {
      uint8_t* p = px + y * s->pitch + x * 4;
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  SDL_FreeSurface(s);
  return static_cast<int>(colours.size());
}

TEST(ScreenshotTest, TitleAndRaisingScreenAreDrawn) {
  std::string dir = test::FreshDir("shots");
  std::string out = OutputDir();
  std::string script = "await TOP 6\nwait 1\nshot " + out + "/title.png\npress ButtonStart\nawait KELBO 3\nwait 1.5\nshot " +
                       out + "/kelbo_story.png\n";
  auto r = test::RunDriver(dir, script, "", false);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_GT(DistinctColours(out + "/title.png"), 40);
  EXPECT_GT(DistinctColours(out + "/kelbo_story.png"), 40);
}

TEST(ScreenshotTest, ContactSheetShowsEveryCharacter) {
  std::string file = OutputDir() + "/contact_sheet.png";
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + KELBO_BINARY_DIR +
                    "/kelbo_contact_sheet' '" + file + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_GT(DistinctColours(file), 200);
}

}  // namespace
}  // namespace kelbo
