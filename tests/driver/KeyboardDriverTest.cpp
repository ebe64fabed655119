// The game played with the keyboard alone: no tap, no press, no touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

TEST(KeyboardDriverTest, AWholeLifeFromTheTitleToTheRebirthWithKeysOnly) {
  // The title's one button takes the focus; Return presses it.
  std::string script = "await TOP 6\nkey Tab\nfocus\nkey Return\nawait KELBO 3\n";
  // The opening story: Return completes a line, the next one advances it.
  for (int i = 0; i < 40; ++i) script += "wait 0.4\nkey Return\n";
  script += "await PLAY_GUIDE 5\ndump\nkey Escape\nawait KELBO 3\nframes 2\ndump\n";
  // A meal: the ring to the food button, the plates open, the last plate.
  script += "key Tab\nkey Tab\nfocus\nkey Return\nwait 0.3\nkey Shift+Tab\nfocus\nkey Space\nwait 3\ndump\n";
  // The menu and the settings by the ring, and back.
  script += "key Tab\nfocus\nkey Return\nwait 0.5\nkey Tab\nkey Tab\nkey Tab\nfocus\nkey Return\nawait CONFIG 3\n"
            "wait 0.3\ndump\nkey Shift+Tab\nfocus\nkey Return\nawait KELBO 3\nwait 0.3\n";
  // The four hand keys take turns; Space advances any story an evolution
  // starts.
  const char* hands[] = {"F", "Right", "Left", "J"};
  for (int i = 0; i < 2600; ++i) {
    script += std::string("key ") + hands[i % 4] + "\nkey Space\n";
    if (i % 5 == 4) script += "dump\n";
  }
  auto r = test::RunDriver(test::FreshDir("driver_keys"), script);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  ASSERT_GT(r.lines.size(), 20u);
  EXPECT_EQ(r.Json(0)["focus"], "ButtonStart");
  EXPECT_EQ(r.Json(1)["scene"], "PLAY_GUIDE");
  EXPECT_EQ(r.Json(1)["record"]["storyList"], nlohmann::json::array({1}));
  EXPECT_EQ(r.Json(3)["focus"], "ButtonFood");
  EXPECT_EQ(r.Json(4)["focus"], "FoodSet4");
  EXPECT_GT(r.Json(5)["record"]["hunger_rate"].get<double>(), r.Json(2)["record"]["hunger_rate"].get<double>())
      << "fed";
  EXPECT_EQ(r.Json(6)["focus"], "ButtonMenu");
  EXPECT_EQ(r.Json(7)["focus"], "ButtonConfig");
  EXPECT_EQ(r.Json(8)["scene"], "CONFIG");
  EXPECT_EQ(r.Json(9)["focus"], "ButtonMain");

  std::set<int> characters;
  bool reborn = false;
  int left = 0, right = 0;
  for (size_t i = 10; i < r.lines.size() && !reborn; ++i) {
    const auto d = r.Json(i);
    EXPECT_EQ(d["scene"], "KELBO");
    const auto rec = d["record"];
    characters.insert(rec["charId"].get<int>());
    left = std::max(left, rec["l_tap_current_chara"].get<int>());
    right = std::max(right, rec["r_tap_current_chara"].get<int>());
    reborn = rec["generationNum"] == 2;
  }
  EXPECT_TRUE(reborn) << "characters met: " << characters.size();
  EXPECT_GE(characters.size(), 4u) << "egg, a baby, a later stage, the ghost";
  EXPECT_GT(left, 10) << "F and the left arrow";
  EXPECT_GT(right, 10) << "J and the right arrow";
}

}  // namespace
}  // namespace kelbo
