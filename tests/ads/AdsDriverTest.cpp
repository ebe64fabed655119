// The reward advert through the scripted driver, as a player would reach it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

const char* kToKelbo = R"(await TOP 6
press ButtonStart
await KELBO 3
frames 2
)";

// A new game whose opening story is watched to the end, so that a second
// launch (kToKelbo) owes no story.
std::string NewGameWatched() {
  std::string s = kToKelbo;
  for (int i = 0; i < 40; ++i) s += "wait 0.4\ntap\n";
  return s + "await PLAY_GUIDE 5\n";
}

TEST(AdsDriverTest, ResetThroughTheVideoRebirthsTheCreatureOrLeavesItWhenNoAdvertComes) {
  std::string dir = test::FreshDir("driver_ads");
  auto first = test::RunDriver(dir, NewGameWatched());
  ASSERT_EQ(first.exitCode, 0) << first.err;

  auto r = test::RunDriver(dir, std::string(kToKelbo) + R"(dump
press ButtonReset
frames 1
press ButtonWatch
wait 1
show ButtonAdClose
wait 5
show ButtonAdClose
press ButtonAdClose
press ButtonGet
wait 1
dump
ads no-fill
press ButtonReset
frames 1
press ButtonWatch
frames 3
show popAddUICrys
press ButtonClose
frames 1
dump
)");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 6u) << r.err;
  const int generation = r.Json(0)["record"]["generationNum"];
  EXPECT_FALSE(r.Json(1)["active"]);  // the advert runs with its close button hidden
  EXPECT_TRUE(r.Json(2)["active"]);

  auto after = r.Json(3);
  EXPECT_EQ(after["scene"], "KELBO");
  EXPECT_EQ(after["overlays"], nlohmann::json::array());
  EXPECT_EQ(after["record"]["generationNum"], generation + 1);
  EXPECT_EQ(after["record"]["charId"], 1);
  EXPECT_FALSE(after["app"]["isAnimSceneActive"]);

  EXPECT_TRUE(r.Json(4)["active"]);  // no advert: the offer stays
  auto closed = r.Json(5);
  EXPECT_EQ(closed["overlays"], nlohmann::json::array());
  EXPECT_FALSE(closed["app"]["isAnimSceneActive"]);
  EXPECT_EQ(closed["record"]["generationNum"], generation + 1);
}

}  // namespace
}  // namespace kelbo
