// Frames from the window backend (SDL's dummy video driver and the software
// renderer give pixel-exact frames without an X server). The pictures go to
// the build's test-output folder for a reviewer; the test fails on a blank frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>
#include <vector>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// The folder is created on demand; create_directories accepts one that already exists.
std::string OutputDir() {
  fs::path p = fs::path(KELBO_BINARY_DIR) / "test-output";
  fs::create_directories(p);
  return p.string();
}

// Distinct colours in a coarse sample of the picture.
int DistinctColours(const std::string& file) {
  // A picture that is missing or cannot be decoded counts as 0 colours, so it fails the same check
  // as a blank one.
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return 0;
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so p[0] to p[2]
  // below hold whatever format the file had.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  std::set<uint32_t> colours;
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 4)
    for (int x = 0; x < s->w; x += 4) {
      // Rows are pitch bytes apart, which can be more than w * 4.
      uint8_t* p = px + y * s->pitch + x * 4;
      // Each channel keeps its top five bits, so shades within the same step of 8 count once. For
      // example (255, 128, 8) becomes 31, 16 and 1, packed as 31744 + 512 + 1 = 32257. Alpha is
      // ignored.
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  SDL_FreeSurface(s);
  return static_cast<int>(colours.size());
}

TEST(ScreenshotTest, EveryScreenIsDrawn) {
  std::string dir = test::FreshDir("shots");
  std::string out = OutputDir();
  std::vector<std::string> shots;
  std::string script;
  // Keeps the list of files and the script in step: each name adds one path to check and one
  // command that writes it, at the point the script has reached.
  auto shot = [&](const std::string& name) {
    shots.push_back(out + "/" + name + ".png");
    script += "shot " + shots.back() + "\n";
  };
  script += "await TOP 6\nwait 1\n";
  shot("title");
  script += "press ButtonStart\nawait KELBO 3\nwait 1.5\n";
  shot("story");
  for (int i = 0; i < 40; ++i) script += "wait 0.4\ntap\n";
  script += "await PLAY_GUIDE 5\nwait 1\n";
  shot("play_guide");
  script += "press ButtonHome\nawait KELBO 3\nwait 1.5\n";
  for (int i = 0; i < 12; ++i) script += "press ButtonL\nframes 2\n";
  shot("kelbo");
  script += "press ButtonFood\nwait 0.5\n";
  shot("kelbo_food");
  script += "press ButtonFood\npress ButtonMenu\nwait 0.8\n";
  shot("menu");
  script += "press ButtonConfig\nawait CONFIG 3\nwait 1\n";
  shot("config");
  script += "press ButtonMain\nawait KELBO 3\nwait 1\npress ButtonCollect\nawait COLLECTION 3\nwait 1\n";
  shot("collection");
  script += "press Kelbo0/ButtonInfo\nawait KELBO_INFO 3\nwait 1\n";
  shot("kelbo_info");
  script += "press ButtonHelp\nwait 1\n";
  shot("help");
  script += "press ButtonHelpClose\nwait 0.5\npress ButtonMain\nawait KELBO 3\nwait 1\npress ButtonReset\nwait 1\n";
  shot("reward");
  script += "press ButtonWatch\nwait 1.5\n";
  shot("advert");
  // The last argument turns headless off, so that the window backend draws the frames.
  auto r = test::RunDriver(dir, script, "", false);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  // Every file is checked even after a failure, so one run names all the blank screens.
  for (auto& file : shots) EXPECT_GT(DistinctColours(file), 40) << file;
}

// The sheet comes from a separate program, which gets the output path as its argument and must
// exit with 0 before the picture is looked at.
TEST(ScreenshotTest, ContactSheetShowsEveryCharacter) {
  std::string file = OutputDir() + "/contact_sheet.png";
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + KELBO_BINARY_DIR +
                    "/kelbo_contact_sheet' '" + file + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_GT(DistinctColours(file), 200);
}

}  // namespace
}  // namespace kelbo
