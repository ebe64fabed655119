// Each problem that stops the game before its first frame: one line on
// standard error that says what is wrong and what to do, and exit code 1 -
// never a blank window, a silent exit or a game that runs invisibly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

const char* kLatinOnlyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Case {
  const char* what;
  std::string env;   // settings before the binary (env syntax)
  std::string args;  // after it
  int code;
  std::string says;  // part of the "kelbo: " line; "" for a clean run
};

void Check(const Case& c) {
  std::string cmd = "timeout 60 env " + c.env + " '" + std::string(KELBO_BINARY_DIR) + "/kelbo' " + c.args;
  auto r = test::RunCommand(cmd, test::FreshDir("startup_err") + "/err.txt");
  EXPECT_EQ(r.exitCode, c.code) << c.what << "\n" << r.err;
  if (c.code == 0) return;
  EXPECT_EQ(r.err.rfind("kelbo: ", 0), 0u) << c.what << ": " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
  EXPECT_TRUE(r.lines.empty()) << c.what;
}

class StartUpFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshDir("startup");
    script_ = dir_ + "/two_frames.txt";
    std::ofstream(script_) << "frames 2\n";
  }
  // A run that would end by itself if nothing stopped it.
  std::string Run(const std::string& dataDir) const { return "--seed 1 --data-dir '" + dataDir + "' --script '" + script_ + "'"; }
  std::string dir_, script_;
};

TEST_F(StartUpFailureTest, NoDisplayIsRefusedUnlessAskedFor) {
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  const std::string noSession = "-u XDG_RUNTIME_DIR " + noDisplay;
  const Case cases[] = {
      // Without the refusal SDL would pick its off-screen driver and, with
      // no script, run unseen for ever (the timeout would end it with 124).
      {"no display", noDisplay + " XDG_RUNTIME_DIR='" + dir_ + "'", "--data-dir '" + dir_ + "'", 1,
       "no display to open a window on"},
      // Outside any session, where a Wayland attempt would complain by itself.
      {"no display, no session", noSession, "--data-dir '" + dir_ + "'", 1, "no display to open a window on"},
      {"asked for off-screen", noDisplay + " SDL_VIDEODRIVER=offscreen", Run(dir_), 0, ""},
      {"asked for dummy", noDisplay + " SDL_VIDEODRIVER=dummy", Run(dir_), 0, ""},
      {"headless needs none", noDisplay, "--headless " + Run(dir_), 0, ""},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(StartUpFailureTest, AFontThatCannotDrawJapaneseIsRefused) {
  ASSERT_TRUE(fs::exists(kLatinOnlyFont)) << "scripts/setup.sh installs fonts-dejavu-core";
  const std::string window = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  const Case cases[] = {
      {"missing font file", window + " KELBO_FONT='" + dir_ + "/none.ttf'", Run(dir_), 1, "none.ttf does not exist"},
      {"not a font", window + " KELBO_FONT='" + script_ + "'", Run(dir_), 1, "cannot open the font"},
      {"Latin-only font", window + " KELBO_FONT=" + kLatinOnlyFont, Run(dir_), 1, "cannot draw Japanese"},
      // Headless draws no text, so it needs no font.
      {"headless", window + " KELBO_FONT='" + dir_ + "/none.ttf'", "--headless " + Run(dir_), 0, ""},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(StartUpFailureTest, MissingAssetsAreRefused) {
  std::string empty = test::FreshDir("no_assets");
  const Case cases[] = {
      {"empty folder", "KELBO_ASSETS='" + empty + "'", "--headless " + Run(dir_), 1,
       "cannot find the game's assets (no Scenes/LOGO in " + empty},
      // The source tree alone has layouts and tables but no built pictures.
      {"unbuilt sources", std::string("KELBO_ASSETS='") + KELBO_SOURCE_DIR + "/assets'", "--headless " + Run(dir_), 1,
       "no Images/kelbo/char1"},
      {"both folders", std::string("KELBO_ASSETS='") + KELBO_BINARY_DIR + "/assets:" + KELBO_SOURCE_DIR + "/assets'",
       "--headless " + Run(dir_), 0, ""},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(StartUpFailureTest, ADataFolderThatCannotHoldTheSaveIsRefused) {
  std::string file = dir_ + "/a_file";
  std::ofstream(file) << "not a folder";
  const Case cases[] = {
      {"a file", "", "--headless " + Run(file), 1, "cannot use the data folder " + file + " (it is not a folder)"},
      {"below a file", "", "--headless " + Run(file + "/sub"), 1, "cannot use the data folder " + file + "/sub"},
      {"missing folder is made", "", "--headless " + Run(dir_ + "/new/deeper"), 0, ""},
  };
  for (const auto& c : cases) Check(c);
  EXPECT_TRUE(fs::is_directory(dir_ + "/new/deeper/SaveData"));
  EXPECT_EQ(test::ReadBytes(file), "not a folder");
}

}  // namespace
}  // namespace kelbo
