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
#include "app/GameStart.h"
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

// The English lines of a box as one line again.
std::string Unwrapped(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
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
  EXPECT_EQ(Unwrapped(s.boxes[0].substr(s.boxes[0].find('\n') + 1)).rfind(english, 0), 0u) << s.boxes[0];
  // The English broken between words to fit a small screen.
  std::stringstream lines(s.boxes[0].substr(s.boxes[0].find('\n') + 1));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 64u) << line;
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

// With no display at all there is nothing a box could be shown on: the
// line alone, and the start ends at once.
TEST_F(StartupMessageTest, WithNoDisplayTheLineIsAllThereIs) {
  unsetenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  const std::string keep = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  auto s = Start({"--data-dir", dir_, "--script", script_});
  if (!keep.empty()) setenv("DISPLAY", keep.c_str(), 1);
  EXPECT_EQ(s.exitCode, 1);
  EXPECT_TRUE(s.boxes.empty()) << s.boxes.size();
  EXPECT_EQ(s.err.rfind("kelbo: no display to open a window on", 0), 0u) << s.err;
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
  const std::string box = s.boxes[0];
  EXPECT_EQ(box.substr(0, box.find('\n')), "ケルボは すでに ほかで うごいています。");
  EXPECT_EQ(Unwrapped(box.substr(box.find('\n') + 1)),
            "another copy of the game is already running on " + saves + "; close it first");
  EXPECT_EQ(s.err, "kelbo: another copy of the game is already running on " + saves + "; close it first\n");
}

// The box itself, from the game binary: the desktop's dialog program is
// asked first (it draws Japanese with the desktop's fonts). A stand-in
// program notes what it was asked to show.
TEST_F(StartupMessageTest, TheBinaryAsksTheDesktopsDialogProgram) {
  const std::string bin = dir_ + "/bin", asked = dir_ + "/asked.txt";
  std::filesystem::create_directories(bin);
  std::ofstream(bin + "/zenity") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > '" << asked << "'\n";
  std::filesystem::permissions(bin + "/zenity", std::filesystem::perms::owner_all);
  auto r = test::RunCommand("timeout 60 env PATH='" + bin + ":/usr/bin:/bin' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                            "KELBO_FONT='" + dir_ + "/none.ttf' '" + KELBO_BINARY_DIR + "/kelbo' --data-dir '" + dir_ +
                                "' --script '" + script_ + "'",
                            dir_ + "/err.txt");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::string args = test::ReadBytes(asked);
  EXPECT_NE(args.find("--error\n--\n--title=ケルボ\n--\n"), std::string::npos) << args;
  EXPECT_NE(args.find("--text=にほんごの フォントが ありません。フォントを いれて ください。\nthe font file "),
            std::string::npos)
      << args;
}

}  // namespace
}  // namespace kelbo
