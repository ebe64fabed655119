// What a screen reader hears through a new game, read with the driver's
// said: the screens' names as they open, the focused button's label, and
// each line of the opening story once, with its speaker, only when it has
// typed out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/DriverRun.h"
#include "story/CsvTable.h"

namespace kelbo {
namespace {

using Said = std::vector<std::string>;

// The opening story's lines as the reader says them: "speaker「text」", the
// message's line breaks as spaces.
Said OpeningLines() {
  std::ifstream in(std::string(KELBO_SOURCE_DIR) + "/assets/Csv/story.csv");
  std::stringstream ss;
  ss << in.rdbuf();
  Said out;
  for (const CsvRow& r : SplitCsvText(ss.str())) {
    if (r.size() < 6 || r[1] != "1" || r[5].empty()) continue;
    std::string mes;
    for (char c : r[5]) mes += c == '_' ? ' ' : c;
    out.push_back(r[4] + "「" + mes + "」");
  }
  return out;
}

TEST(ScreenReaderDriverTest, ANewGameIsHeardScreenByScreenAndLineByLine) {
  const Said lines = OpeningLines();
  ASSERT_GE(lines.size(), 4u);
  Said rest(lines.begin() + 2, lines.end());
  rest.push_back("そだてる");  // the story's overlay goes
  rest.push_back("あそびかた");
  struct Step {
    const char* what;
    std::string steps;
    Said said;
  };
  std::string story;
  for (int i = 0; i < 40; ++i) story += "wait 0.4\ntap\n";
  const Step steps[] = {
      {"the first screens", "await TOP 6\n", {"ケルボ", "タイトル"}},
      {"the ring on the start button", "key Tab\n", {"スタート"}},
      {"the raising screen and the story over it", "key Return\nawait KELBO 3\nwait 0.3\n", {"そだてる", "おはなし"}},
      {"the first line, typed out", "wait 3\n", {lines[0]}},
      {"nothing while the next one types", "tap\nwait 0.2\n", {}},
      {"a tap completes it and it is said", "tap\n", {lines[1]}},
      {"every later line once, then the guide", story + "await PLAY_GUIDE 5\n", rest},
      {"an overlay's name", "press ButtonHome\nawait KELBO 3\npress ButtonMenu\nwait 0.5\n", {"そだてる", "メニュー"}},
      {"a switch with its state", "press ButtonConfig\nawait CONFIG 3\nwait 0.3\nkey Tab\nkey Tab\n",
       {"せってい", "メニュー", "おんがく ON"}},
      {"the state as it changes", "key Return\nkey Shift+Tab\nkey Tab\n", {"メニュー", "おんがく OFF"}},
  };
  std::string script;
  for (const Step& s : steps) script += s.steps + "said\n";
  auto r = test::RunDriver(test::FreshDir("driver_said"), script);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  ASSERT_EQ(r.lines.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(r.Json(i)["said"].get<Said>(), steps[i].said) << steps[i].what;
}

}  // namespace
}  // namespace kelbo
