// Hundreds of SIGKILLs at random moments of headless play on one data folder:
// after each, the save loads, the tap total never goes back, and no tap the
// game had reported as saved is lost.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <iostream>
#include <random>

#include <nlohmann/json.hpp>

#include "savecrash/GameProcess.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// The tap total of the last complete dump line: taps the game had saved.
int AcknowledgedTaps(const test::GameRun& run) {
  int taps = -1;
  for (const std::string& line : test::OutputLines(run)) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.contains("record") || j["record"].is_null()) continue;  // cut by the kill
    taps = j["record"]["total_tap_game"];
  }
  return taps;
}

TEST(Kills, TwoHundredKillsAtRandomMomentsLoseNoSavedTap) {
  constexpr int kKills = 200;
  const std::string root = test::FreshDir("kills");
  const std::string d = root + "/data";
  fs::create_directories(d);
  PlayerData start;
  start.storyList = {1};
  start.bookList = {BookClass{1, true, 1}};
  test::WriteSave(d, start);

  std::string script = test::kToRaising;
  for (int i = 0; i < 3000; ++i) script += "press ButtonL\ndump\ntap\n";
  // Then it idles rather than ending, so a kill timed on a slow, loaded
  // measuring run still finds it running when later runs go faster.
  script += "frames 100000000\n";

  // Kill moments spread over start-up and play, however fast this build runs.
  const auto t0 = std::chrono::steady_clock::now();
  test::Finish(test::Launch(d, std::string(test::kToRaising) + "frames 2\n", "", "measure"));
  const int startUs = static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> delayUs(0, startUs + 100000);
  int kills = 0, damaged = 0, last = 0;
  for (int i = 0; i < kKills * 2 && kills < kKills; ++i) {
    auto run = test::Launch(d, script, "", "play");
    const int us = delayUs(rng);
    timespec ts{us / 1000000, (us % 1000000) * 1000L};
    ::nanosleep(&ts, nullptr);
    ::kill(run.pid, SIGKILL);
    const int status = test::Finish(run);
    if (!test::KilledBySigkill(status)) continue;  // it ended before the kill
    ++kills;
    std::optional<PlayerData> r;
    try {
      r = test::ReadSave(test::SaveFileOf(d));
    } catch (const std::exception& e) {
      ++damaged;
      ADD_FAILURE() << "kill " << kills << " after " << us << " us: " << e.what();
      break;
    }
    ASSERT_TRUE(r) << "kill " << kills << ": the save is gone";
    EXPECT_GE(r->total_tap_game, last) << "kill " << kills << ": the tap total went back";
    EXPECT_GE(r->total_tap_game, AcknowledgedTaps(run)) << "kill " << kills << ": a saved tap was lost";
    last = r->total_tap_game;
  }
  EXPECT_GE(kills, kKills);
  EXPECT_EQ(damaged, 0);
  EXPECT_GT(last, 0) << "no tap ever reached the file";
  // Temp files of killed runs do not pile up: each start removes them.
  int temps = 0;
  for (const auto& e : fs::directory_iterator(d + "/SaveData"))
    if (e.path().filename().string().find(".tmp.") != std::string::npos) ++temps;
  EXPECT_LE(temps, 1);
  std::cout << "kills: " << kills << ", damaged files: " << damaged << ", taps saved: " << last << std::endl;
  RecordProperty("kills", kills);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace kelbo

namespace kelbo {
namespace {

TEST(OneCopy, ASecondCopyOnTheSameFolderSaysSoAndLeavesTheSaveAlone) {
  const std::string root = test::FreshDir("onecopy");
  const std::string d = root + "/data";
  fs::create_directories(d);
  PlayerData start;
  start.storyList = {1};
  test::WriteSave(d, start);
  auto first = test::Launch(d, std::string(test::kToRaising) + "frames 2\ndump\nframes 1000000\n", "", "first");
  struct KillOnExit {
    pid_t pid;
    ~KillOnExit() { ::kill(pid, SIGKILL); }
  } guard{first.pid};
  // Wait until the first copy plays (it took the lock at start and has saved).
  for (int i = 0; i < 1000 && test::OutputLines(first).empty(); ++i) ::usleep(10000);
  ASSERT_FALSE(test::OutputLines(first).empty());
  const std::string before = test::ReadSave(test::SaveFileOf(d))->ToJson();

  auto second = test::Launch(d, std::string(test::kToRaising) + "press ButtonL\npress ButtonL\n", "", "second");
  const int status = test::Finish(second);
  EXPECT_EQ(test::ReadSave(test::SaveFileOf(d))->ToJson(), before);
  ::kill(first.pid, SIGKILL);
  test::Finish(first);
  EXPECT_TRUE(test::ExitedWith(status, 1)) << status;
  std::ifstream err(second.out + ".err");
  std::stringstream msg;
  msg << err.rdbuf();
  EXPECT_NE(msg.str().find("kelbo: another copy of the game is already running on " + d + "/SaveData"),
            std::string::npos)
      << msg.str();
  EXPECT_TRUE(test::OutputLines(second).empty());

  // The first copy was killed: its lock went with it, and a new copy plays.
  auto third = test::Launch(d, std::string(test::kToRaising) + "frames 2\ndump\n", "", "third");
  EXPECT_TRUE(test::ExitedWith(test::Finish(third), 0));
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace kelbo
