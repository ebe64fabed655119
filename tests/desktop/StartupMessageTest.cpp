// A start from the desktop entry has no terminal to read: the reason it
// stopped is shown in a message box too, the Japanese line first and the
// English one second. From a terminal, or headless, the line alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/DriverRun.h"
#include "shell/ScriptDriver.h"
#include "shell/StartupReport.h"

namespace kelbo {
namespace {

struct Shown {
  int exitCode = -1;
  std::string err;                // what reached standard error
  std::vector<std::string> boxes;  // the text of each message box
};

// Runs the game in this process with standard error on a file (as from a
// desktop entry's launcher) or on a terminal, and catches the boxes it would show.
Shown Start(const std::vector<std::string>& args, bool onTerminal = false) {
  Shown s;
  StartupReport::SetBoxShower([&](const std::string&, const std::string& text) { s.boxes.push_back(text); });
  const std::string errFile = test::FreshDir("startup_box") + "/err.txt";
  std::fflush(stderr);
  int saved = ::dup(STDERR_FILENO);
  int terminal = -1, file = -1;
  if (onTerminal) {
    terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_TRUE(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
    file = ::open(::ptsname(terminal), O_WRONLY | O_NOCTTY);
  } else {
    file = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  std::vector<std::string> all = {"kelbo"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  s.exitCode = RunGame(static_cast<int>(argv.size()), argv.data());
  std::cerr.flush();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  if (terminal >= 0) ::close(terminal);
  StartupReport::Reset();
  s.err = test::ReadBytes(errFile);
  return s;
}

class StartupMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshDir("startup_box");
    script_ = dir_ + "/frames.txt";
    std::ofstream(script_) << "frames 1\n";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { unsetenv("KELBO_FONT"); }
  std::string dir_, script_;
};

TEST_F(StartupMessageTest, AFailedStartIsShownInABoxJapaneseFirst) {
  setenv("KELBO_FONT", (dir_ + "/none.ttf").c_str(), 1);
  auto s = Start({"--data-dir", dir_, "--script", script_});
  EXPECT_EQ(s.exitCode, 1);
  ASSERT_EQ(s.boxes.size(), 1u) << s.err;
  const std::string english = "the font file " + dir_ + "/none.ttf does not exist";
  EXPECT_EQ(s.boxes[0].substr(0, s.boxes[0].find('\n')), "にほんごの フォントが ありません。フォントを いれて ください。");
  EXPECT_EQ(s.boxes[0].substr(s.boxes[0].find('\n') + 1).rfind(english, 0), 0u) << s.boxes[0];
  EXPECT_EQ(s.err.rfind("kelbo: " + english, 0), 0u) << s.err;

  // In a terminal the line is already in front of the player.
  auto terminal = Start({"--data-dir", dir_, "--script", script_}, true);
  EXPECT_EQ(terminal.exitCode, 1);
  EXPECT_TRUE(terminal.boxes.empty());

  // Headless runs are for scripts: the line alone.
  std::ofstream(dir_ + "/file") << "";
  auto headless = Start({"--headless", "--data-dir", dir_ + "/file/sub", "--script", script_});
  EXPECT_EQ(headless.exitCode, 1);
  EXPECT_TRUE(headless.boxes.empty());
}

TEST_F(StartupMessageTest, ASecondCopyIsToldInBothLanguages) {
  const std::string saves = dir_ + "/SaveData";
  std::filesystem::create_directories(saves);
  // The first copy's lock, held here.
  int first = ::open((saves + "/.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
  auto s = Start({"--data-dir", dir_, "--script", script_});
  ::close(first);
  EXPECT_EQ(s.exitCode, 1);
  ASSERT_EQ(s.boxes.size(), 1u) << s.err;
  EXPECT_EQ(s.boxes[0], "ケルボは すでに ほかで うごいています。\nanother copy of the game is already running on " + saves +
                            "; close it first");
  EXPECT_EQ(s.err, "kelbo: another copy of the game is already running on " + saves + "; close it first\n");
}

}  // namespace
}  // namespace kelbo
