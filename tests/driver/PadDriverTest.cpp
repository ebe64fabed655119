// The game played with a pad alone, through the driver's pad (SDL's button
// names) on both backends: the title, the opening story, the hands, the
// menu, the focus ring, back, and the gates a finger meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

struct Case {
  const char* what;
  const char* steps;
  const char* scene;
  std::vector<std::string> overlays;
  int taps;           // hand taps since the case before
  const char* focus;  // the ring's button afterwards, or "" for any
};

const Case kCases[] = {
    {"the shoulders tap the hands", "pad leftshoulder\npad rightshoulder\nwait 0.2\n", "KELBO", {}, 2, ""},
    {"so does the d-pad on the raising screen", "pad dpleft\npad dpright\nwait 0.2\n", "KELBO", {}, 2, ""},
    {"start opens the menu", "pad start\nwait 0.5\n", "KELBO", {"MENU"}, 0, ""},
    {"the menu covers the hands", "pad leftshoulder\npad dpright\nwait 0.2\n", "KELBO", {"MENU"}, 0, ""},
    {"start again closes it", "pad start\nwait 0.5\n", "KELBO", {}, 0, ""},
    {"b closes it as Esc does", "pad start\nwait 0.5\npad b\nwait 0.5\n", "KELBO", {}, 0, ""},
    {"the d-pad moves the ring", "pad dpdown\npad dpdown\npad dpdown\npad dpup\n", "KELBO", {}, 0, "ButtonFood"},
    {"a presses the focused button", "pad dpdown\npad a\nawait COLLECTION 3\nwait 0.3\n", "COLLECTION", {}, 0, ""},
    {"b goes back", "pad b\nawait KELBO 3\nwait 0.3\n", "KELBO", {}, 0, ""},
    {"a fade takes no pad press", "press ButtonCollect\npad start\nawait COLLECTION 3\nwait 0.5\n", "COLLECTION", {},
     0, ""},
};

void PlayWithAPad(bool headless) {
  SCOPED_TRACE(headless ? "headless" : "window");
  // A new game: the title's button by the ring, the opening story by A, the
  // play guide left by B.
  std::string script = "await TOP 6\npad dpdown\nfocus\npad a\nawait KELBO 3\n";
  for (int i = 0; i < 40; ++i) script += "wait 0.4\npad a\n";
  script += "await PLAY_GUIDE 5\ndump\npad b\nawait KELBO 3\nwait 0.5\ndump\n";
  for (const Case& c : kCases) script += std::string(c.steps) + "dump\nfocus\n";
  auto r = test::RunDriver(test::FreshDir(headless ? "pad_headless" : "pad_window"), script, "", headless);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  ASSERT_EQ(r.lines.size(), 3 + 2 * std::size(kCases)) << r.err.substr(0, 2000);
  EXPECT_EQ(r.Json(0)["focus"], "ButtonStart");
  EXPECT_EQ(r.Json(1)["scene"], "PLAY_GUIDE");
  EXPECT_EQ(r.Json(1)["record"]["storyList"], nlohmann::json::array({1})) << "the story was seen to its end";
  int taps = r.Json(2)["record"]["tap_current_chara"];
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.what);
    const auto d = r.Json(3 + 2 * i);
    EXPECT_EQ(d["scene"], c.scene);
    EXPECT_EQ(d["overlays"], nlohmann::json(c.overlays));
    EXPECT_EQ(d["record"]["tap_current_chara"].get<int>() - taps, c.taps);
    taps = d["record"]["tap_current_chara"];
    if (*c.focus) EXPECT_EQ(r.Json(4 + 2 * i)["focus"], c.focus);
  }
}

TEST(PadDriverTest, AGameOnThePadAloneHeadless) { PlayWithAPad(true); }
TEST(PadDriverTest, AGameOnThePadAloneInTheWindow) { PlayWithAPad(false); }

TEST(PadDriverTest, AnUnknownButtonNameFailsTheScript) {
  auto r = test::RunDriver(test::FreshDir("pad_unknown"), "pad trigger\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("unknown pad button trigger"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kelbo
