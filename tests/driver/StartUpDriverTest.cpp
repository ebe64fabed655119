// Launch to the raising screen through the scripted driver, as a player would.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

const char* kToTitle = R"(# logo, then the title
await TOP 6
dump
)";

// The record is null while the title shows and is there once the raising screen is up, with the
// egg as the single entry of its book.
TEST(StartUpDriverTest, NewGameReachesTheRaisingScreenWithTheEggInTheBook) {
  std::string dir = test::FreshDir("driver_new");
  auto r = test::RunDriver(dir, std::string(kToTitle) + "press ButtonStart\nawait KELBO 3\nframes 2\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u) << r.err;
  auto title = r.Json(0);
  EXPECT_EQ(title["scene"], "TOP");
  EXPECT_TRUE(title["record"].is_null());
  auto kelbo = r.Json(1);
  EXPECT_EQ(kelbo["scene"], "KELBO");
  auto book = kelbo["record"]["bookList"];
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0], (nlohmann::json{{"id", 1}, {"isNew", true}, {"cnt", 1}}));
  EXPECT_EQ(kelbo["record"]["charId"], 1);
  EXPECT_TRUE(fs::exists(dir + "/SaveData/player1.dat"));
  // The opening story plays over the raising screen.
  EXPECT_TRUE(kelbo["app"]["isSpeakActive"]);
  EXPECT_EQ(kelbo["overlays"], nlohmann::json::array({"SPEAK"}));
}

TEST(StartUpDriverTest, ShowTakesAPathWithSpacesInItsNames) {
  std::string dir = test::FreshDir("driver_show_spaces");
  // The name holds a space and has three more after it, so the command must take the rest of the
  // line as the name and drop only what trails it.
  auto r = test::RunDriver(dir, std::string(kToTitle) + "show Main Camera   \n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u) << r.err;
  EXPECT_EQ(r.Json(1)["name"], "Main Camera");
}

// All three launches share one folder, made fresh once, so each starts from the save that the one
// before left.
TEST(StartUpDriverTest, SecondLaunchLoadsTheRecordAndLeavesTheBookAlone) {
  std::string dir = test::FreshDir("driver_second");
  // Quit while the opening story plays: the record has not seen it yet.
  auto first = test::RunDriver(dir, std::string(kToTitle) + "press ButtonStart\nawait KELBO 3\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::string watch = std::string(kToTitle) + "press ButtonStart\nawait KELBO 3\nframes 2\ndump\n";
  // Forty rounds of 0.4 s give the story 16 s and forty taps. Reaching the play guide afterwards
  // is what shows that it ended.
  for (int i = 0; i < 40; ++i) watch += "wait 0.4\ntap\n";
  watch += "await PLAY_GUIDE 5\n";
  auto second = test::RunDriver(dir, watch);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  auto kelbo = second.Json(1);
  EXPECT_EQ(kelbo["record"]["bookList"].size(), 1u);
  // Still 1: loading the record does not count the egg a second time.
  EXPECT_EQ(kelbo["record"]["bookList"][0]["cnt"], 1);
  // The opening story is owed and plays again, then leads to the play guide.
  EXPECT_TRUE(kelbo["app"]["isSpeakActive"]);
  EXPECT_EQ(kelbo["overlays"], nlohmann::json::array({"SPEAK"}));

  auto third = test::RunDriver(dir, std::string(kToTitle) + "press ButtonStart\nawait KELBO 3\nframes 2\ndump\n");
  ASSERT_EQ(third.exitCode, 0) << third.err;
  kelbo = third.Json(1);
  EXPECT_EQ(kelbo["record"]["storyList"], nlohmann::json::array({1}));
  EXPECT_FALSE(kelbo["app"]["isSpeakActive"]);  // seen now: no story
}

// The save is cut short by one byte and read back, so the last check can tell both a repair and an
// overwrite from a file left alone.
TEST(StartUpDriverTest, DamagedSaveKeepsTheTitleAndTheFile) {
  std::string dir = test::FreshDir("driver_damaged");
  auto first = test::RunDriver(dir, std::string(kToTitle) + "press ButtonStart\nawait KELBO 3\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::string file = dir + "/SaveData/player1.dat";
  std::string bytes = test::ReadBytes(file);
  fs::resize_file(file, bytes.size() - 1);
  std::string damaged = test::ReadBytes(file);
  // A plain wait, because the scene is expected to stay on TOP. The dump and the show then give
  // Json(1) and Json(2).
  auto r = test::RunDriver(dir, std::string(kToTitle) + "press ButtonStart\nwait 1\ndump\nshow TextLoadError\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Json(1)["scene"], "TOP");
  EXPECT_TRUE(r.Json(1)["record"].is_null());
  EXPECT_TRUE(r.Json(2)["active"]);  // the player is told
  EXPECT_EQ(test::ReadBytes(file), damaged);
}

TEST(StartUpDriverTest, CommandsThatCannotRunFailWithTheirLine) {
  std::string dir = test::FreshDir("driver_fail");
  auto r = test::RunDriver(dir, "frames 1\n# comment\npress NoSuchButton\ndump\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("script line 3"), std::string::npos) << r.err;
  EXPECT_TRUE(r.lines.empty());
  auto bad = test::RunDriver(dir, "jump 3\n");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("unknown command"), std::string::npos);
}

}  // namespace
}  // namespace kelbo
