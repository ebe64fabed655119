// A whole life through the scripted driver: new game, opening story, play
// guide, back to the raising screen, then tapping until the ghost is reborn.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

// Life tap total at which each stage evolves.
const std::map<int, int> kStageOf = {{1, 1},  {2, 2},  {3, 2},  {4, 3},  {5, 3},  {6, 3},  {7, 3},  {8, 3},  {9, 3},
                                     {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 5}, {17, 5}, {18, 6}};
const std::map<int, int> kThreshold = {{1, 50}, {2, 250}, {3, 600}, {4, 1100}, {5, 1300}, {6, 1550}};

TEST(LifeDriverTest, FromANewGameTheGhostIsRebornAndEveryEvolutionIsRecorded) {
  std::string script = "await TOP 6\npress ButtonStart\nawait KELBO 3\n";
  // The opening story: a tap completes a line, the next one advances it.
  for (int i = 0; i < 40; ++i) script += "wait 0.4\ntap\n";
  script += "await PLAY_GUIDE 5\ndump\npress ButtonHome\nawait KELBO 3\nframes 2\n";
  // Tap the left hand; taps also advance any story that an evolution starts.
  for (int i = 0; i < 2600; ++i) {
    script += "press ButtonL\ntap\n";
    if (i % 5 == 4) script += "dump\n";
  }
  auto r = test::RunDriver(test::FreshDir("driver_life"), script);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  ASSERT_GT(r.lines.size(), 10u);

  auto guide = r.Json(0);
  EXPECT_EQ(guide["scene"], "PLAY_GUIDE");
  EXPECT_EQ(guide["record"]["storyList"], nlohmann::json::array({1}));

  int charId = 1;
  std::vector<int> path{1};
  bool reborn = false;
  for (size_t i = 1; i < r.lines.size() && !reborn; ++i) {
    auto d = r.Json(i);
    auto rec = d["record"];
    int now = rec["charId"];
    if (now == charId) continue;
    SCOPED_TRACE("evolution " + std::to_string(charId) + " -> " + std::to_string(now));
    path.push_back(now);
    // Each evolution keeps the life total at the threshold just left, and the
    // new character is in the book.
    bool found = false;
    for (auto& b : rec["bookList"])
      if (b["id"] == now) found = true;
    EXPECT_TRUE(found);
    if (rec["generationNum"] == 2) {
      EXPECT_EQ(charId, 18);
      EXPECT_EQ(now, 1);
      EXPECT_EQ(rec["total_tap_chara_life"].get<int>() <= 5, true);
      EXPECT_NEAR(rec["friend_rate"].get<double>(), 50.0, 0.2);
      reborn = true;
    } else {
      int left = kThreshold.at(kStageOf.at(charId));
      EXPECT_GE(rec["total_tap_chara_life"].get<int>(), left);
      EXPECT_LE(rec["total_tap_chara_life"].get<int>(), left + 5);
      EXPECT_GT(kStageOf.at(now), kStageOf.at(charId));
    }
    charId = now;
  }
  EXPECT_TRUE(reborn) << "path ended at character " << charId;
  EXPECT_EQ(path.front(), 1);
  EXPECT_GE(path.size(), 4u);  // egg, a baby, a later stage, the ghost, ... the egg again
}

}  // namespace
}  // namespace kelbo
