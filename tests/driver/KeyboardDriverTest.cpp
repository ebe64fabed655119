// The game played with the keyboard alone: no tap, no press, no touch.
#include <gtest/gtest.h>

#include <set>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

TEST(KeyboardDriverTest, AWholeLifeFromTheTitleToTheRebirthWithKeysOnly) {
  // The title's one button takes the focus; Return presses it.
  std::string script = "await TOP 6\nkey Tab\nfocus\nkey Return\nawait KELBO 3\n";
  // The opening story: Return completes a line, the next one advances it.
  for (int i = 0; i < 40; ++i) script += "wait 0.4\nkey Return\n";
  script += "await PLAY_GUIDE 5\ndump\nkey Escape\nawait KELBO 3\nframes 2\n";
  // F and the left arrow take turns on the left hand; Space advances any
  // story an evolution starts.
  for (int i = 0; i < 2600; ++i) {
    script += i % 2 ? "key Left\nkey Space\n" : "key F\nkey Space\n";
    if (i % 5 == 4) script += "dump\n";
  }
  auto r = test::RunDriver(test::FreshDir("driver_keys"), script);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  ASSERT_GT(r.lines.size(), 10u);
  EXPECT_EQ(r.Json(0)["focus"], "ButtonStart");
  EXPECT_EQ(r.Json(1)["scene"], "PLAY_GUIDE");
  EXPECT_EQ(r.Json(1)["record"]["storyList"], nlohmann::json::array({1}));

  std::set<int> characters;
  bool reborn = false;
  for (size_t i = 2; i < r.lines.size() && !reborn; ++i) {
    const auto rec = r.Json(i)["record"];
    characters.insert(rec["charId"].get<int>());
    reborn = rec["generationNum"] == 2;
  }
  EXPECT_TRUE(reborn) << "characters met: " << characters.size();
  EXPECT_GE(characters.size(), 4u) << "egg, a baby, a later stage, the ghost";
}

}  // namespace
}  // namespace kelbo
