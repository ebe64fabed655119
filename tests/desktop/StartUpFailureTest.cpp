// Each problem that stops the game before its first frame: one line on
// standard error that says what is wrong and what to do, and exit code 1 -
// never a blank window, a silent exit or a game that runs invisibly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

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
  // Nothing but the game's own line: no library noise (ALSA, SDL).
  if (c.code == 0) {
    EXPECT_EQ(r.err, "") << c.what;
    return;
  }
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

TEST_F(StartUpFailureTest, NoDisplayIsRefusedUnlessAskedForAndLeavesNoTrace) {
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  const std::string noSession = "-u XDG_RUNTIME_DIR " + noDisplay;
  const std::string home = dir_ + "/home";
  // In the player's words: SDL's names for its drivers tell them nothing.
  const std::string says = "kelbo: no display to open a window on; run it in a desktop session, or use --headless";
  const Case cases[] = {
      // Without the refusal SDL would pick its off-screen driver and, with
      // no script, run unseen for ever (the timeout would end it with 124).
      {"no display", noDisplay + " XDG_RUNTIME_DIR='" + dir_ + "'", "--data-dir '" + dir_ + "/given'", 1, says},
      // Outside any session, where a Wayland attempt would complain by itself.
      {"no display, no session", "-u XDG_DATA_HOME " + noSession + " HOME='" + home + "'", "", 1, says},
      {"asked for off-screen", noDisplay + " SDL_VIDEODRIVER=offscreen", Run(dir_), 0, ""},
      {"asked for dummy", noDisplay + " SDL_VIDEODRIVER=dummy", Run(dir_), 0, ""},
      {"headless needs none", noDisplay, "--headless " + Run(dir_), 0, ""},
  };
  for (const auto& c : cases) Check(c);
  // A run that cannot show itself made no data folder and took no lock.
  EXPECT_FALSE(fs::exists(dir_ + "/given"));
  EXPECT_FALSE(fs::exists(home));
}

TEST_F(StartUpFailureTest, WithoutAPerUserFolderTheSaveDoesNotGoToTheCurrentFolder) {
  std::string file = dir_ + "/a_file";
  std::ofstream(file) << "not a folder";
  const std::string here = "-C '" + dir_ + "' -u XDG_DATA_HOME";
  const std::string says = "set HOME or use --data-dir";
  const Case cases[] = {
      {"no HOME", here + " -u HOME", "--headless --script '" + script_ + "'", 1, says},
      {"HOME that cannot hold folders", here + " HOME='" + file + "'", "--headless --script '" + script_ + "'", 1,
       says},
      {"--data-dir needs no HOME", here + " -u HOME", "--headless " + Run(dir_ + "/given"), 0, ""},
  };
  for (const auto& c : cases) Check(c);
  EXPECT_FALSE(fs::exists(dir_ + "/SaveData"));
  EXPECT_TRUE(fs::is_directory(dir_ + "/given/SaveData"));
}

TEST_F(StartUpFailureTest, StartingIsQuietAboutAMissingSoundCard) {
  // ALSA prints several lines of its own when no card answers; the player
  // sees none of them unless they ask for the development log.
  Check({"no sound card", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa", Run(dir_), 0, ""});
}

TEST_F(StartUpFailureTest, AFontThatCannotDrawJapaneseIsRefused) {
  ASSERT_TRUE(fs::exists(kLatinOnlyFont)) << "scripts/setup.sh installs fonts-dejavu-core";
  const std::string window = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  const Case cases[] = {
      {"missing font file", window + " KELBO_FONT='" + dir_ + "/none.ttf'", Run(dir_), 1, "none.ttf does not exist"},
      {"a folder", window + " KELBO_FONT='" + dir_ + "'", Run(dir_), 1, dir_ + " is a folder, not a font file"},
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

// Anything but a regular file named .lock would let a second copy run on the
// same save: the start is refused instead, and the thing is left alone.
TEST_F(StartUpFailureTest, ALockThatIsNoFileIsRefused) {
  struct Odd {
    const char* what;
    void (*make)(const std::string& lock, const std::string& elsewhere);
    const char* says;
  };
  const Odd odd[] = {
      {"a folder", [](const std::string& lock, const std::string&) { fs::create_directory(lock); }, "is a folder"},
      {"a link to a file",
       [](const std::string& lock, const std::string& elsewhere) { fs::create_symlink(elsewhere, lock); },
       "is a symbolic link"},
      {"a pipe", [](const std::string& lock, const std::string&) { ::mkfifo(lock.c_str(), 0644); },
       "is not a regular file"},
  };
  for (const auto& o : odd) {
    std::string data = test::FreshDir("odd_lock");
    fs::create_directories(data + "/SaveData");
    std::string elsewhere = data + "/elsewhere";
    std::ofstream(elsewhere) << "keep";
    std::string lock = data + "/SaveData/.lock";
    o.make(lock, elsewhere);
    Check({o.what, "", "--headless " + Run(data), 1, "cannot lock the save folder: " + lock + " " + o.says});
    EXPECT_EQ(test::ReadBytes(elsewhere), "keep") << o.what;
    EXPECT_FALSE(fs::exists(data + "/SaveData/player1.dat")) << o.what;
  }
}

// The save folder may be a link to one elsewhere: the save, its lock and its
// backups all go there, as the load did.
TEST_F(StartUpFailureTest, ALinkedSaveFolderIsFollowedForEverySave) {
  std::string data = dir_ + "/data", real = dir_ + "/real";
  fs::create_directories(data);
  fs::create_directories(real);
  fs::create_directory_symlink(real, data + "/SaveData");
  std::string play = dir_ + "/play.txt";
  std::ofstream(play) << "await TOP 6\npress ButtonStart\nawait KELBO 3\nframes 2\n";
  Check({"linked", "", "--headless --seed 1 --data-dir '" + data + "' --script '" + play + "'", 0, ""});
  EXPECT_TRUE(fs::is_regular_file(real + "/player1.dat"));
  EXPECT_TRUE(fs::is_regular_file(real + "/.lock"));
  EXPECT_TRUE(fs::is_symlink(data + "/SaveData"));

  fs::create_directories(dir_ + "/dangling");
  fs::create_directory_symlink(dir_ + "/gone", dir_ + "/dangling/SaveData");
  Check({"dangling", "", "--headless " + Run(dir_ + "/dangling"), 1, "/gone, which does not exist"});
}

}  // namespace
}  // namespace kelbo
