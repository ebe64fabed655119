// The desktop window: its first size, which video drivers count as a display,
// and the window the game opens under SDL's dummy driver (1024 x 768).
#include <gtest/gtest.h>

#include "driver/DriverRun.h"
#include "backend/sdl/DesktopWindow.h"

namespace kelbo {
namespace {

using Size = DesktopWindow::Size;

TEST(WindowTest, FirstSizeIsTheLargestPortraitThatFitsTheUsableArea) {
  struct Case {
    int usableW, usableH;
    Size expected;
  };
  const Case cases[] = {
      {1920, 1040, {540, 810}},  // room to spare: the design size
      {1366, 740, {460, 690}},   // a laptop under a panel: the title bar stays on screen
      {1366, 768, {480, 720}},
      {1024, 576, {352, 528}},
      {800, 1232, {540, 810}},   // portrait tablet
      {216, 1000, {200, 300}},   // narrow: the width decides
      {2560, 1400, {540, 810}},
  };
  for (const auto& c : cases) {
    Size s = DesktopWindow::FirstSize(c.usableW, c.usableH);
    EXPECT_EQ(s, c.expected) << c.usableW << "x" << c.usableH << " -> " << s.w << "x" << s.h;
    EXPECT_EQ(s.w * 3, s.h * 2);
    EXPECT_LE(s.h + DesktopWindow::kDecorationHeight, c.usableH);
  }
}

TEST(WindowTest, OnlyARequestMakesTheDrawNowhereDriversADisplay) {
  struct Case {
    const char* driver;
    const char* requested;
    bool real;
  };
  const Case cases[] = {
      {"x11", nullptr, true},          {"wayland", "x11", true},          {"KMSDRM", nullptr, true},
      {"offscreen", nullptr, false},   {"dummy", nullptr, false},         {"offscreen", "dummy", false},
      {"offscreen", "offscreen", true}, {"dummy", "wayland,dummy", true}, {"dummy", "DUMMY", true},
      {"dummy", "dummyx", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopWindow::IsRealDisplay(c.driver, c.requested), c.real)
        << c.driver << " / " << (c.requested ? c.requested : "(unset)");
}

nlohmann::json Window(const std::string& extra, const std::string& steps = "") {
  std::string dir = test::FreshDir("window");
  auto r = test::RunDriver(dir, "frames 1\nwindow\n" + steps, extra, false);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  if (r.lines.empty()) return {};
  nlohmann::json all = nlohmann::json::array();
  for (size_t i = 0; i < r.lines.size(); ++i) all.push_back(r.Json(i));
  return all;
}

TEST(WindowTest, TheWindowFitsTheDisplayHasAMinimumSizeAndTheIconUnlessToldOtherwise) {
  auto w = Window("");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0]["w"], 480);  // 768 high, less the title bar
  EXPECT_EQ(w[0]["h"], 720);
  EXPECT_EQ(w[0]["minW"], DesktopWindow::kMinWidth);
  EXPECT_EQ(w[0]["minH"], DesktopWindow::kMinHeight);
  EXPECT_EQ(w[0]["fullscreen"], false);
  EXPECT_EQ(w[0]["icon"], true);
  EXPECT_EQ(w[0]["audio"], true);

  auto sized = Window("--window 300x450 --mute");
  ASSERT_EQ(sized.size(), 1u);
  EXPECT_EQ(sized[0]["w"], 300);
  EXPECT_EQ(sized[0]["h"], 450);
  EXPECT_EQ(sized[0]["audio"], false);  // muted: no audio device at all
}

TEST(WindowTest, F11SwitchesFullscreenBothWays) {
  auto w = Window("", "key F11\nwindow\nkey F11\nwindow\n");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1]["fullscreen"], true);
  EXPECT_EQ(w[2]["fullscreen"], false);

  auto full = Window("--fullscreen", "key F11\nwindow\n");
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[0]["fullscreen"], true);
  EXPECT_EQ(full[1]["fullscreen"], false);
}

}  // namespace
}  // namespace kelbo

namespace kelbo {
namespace {

// The title at several window shapes: the © line keeps to the bottom edge,
// the start button stays in the middle, and the design shape is as laid out.
TEST(WindowAnchorsTest, TheTitleFollowsTheWindowsEdgesAtEveryShape) {
  struct Case {
    int w, h;
    float extraY;  // stage units shown below the design area
  };
  const Case cases[] = {
      {360, 540, 0},                          // the design shape
      {360, 780, (780.f / 360.f * 480.f - 720.f) / 2},  // a tall phone
      {420, 980, (980.f / 420.f * 480.f - 720.f) / 2},  // 9:21
      {840, 360, 0},                          // sideways: fitted by height
  };
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE(size);
    auto r = test::RunDriver(test::FreshDir("anchors"), "await TOP 8\nwindow\nshow TextCopyright\nshow ButtonStart\n",
                             "--mute --window " + size, false);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.Json(0)["w"], c.w);
    EXPECT_EQ(r.Json(0)["h"], c.h);
    EXPECT_NEAR(r.Json(1)["y"].get<float>(), 28.f - c.extraY, 0.01f);
    EXPECT_EQ(r.Json(2)["y"].get<float>(), 190.f);
    EXPECT_EQ(r.Json(2)["x"].get<float>(), 240.f);
  }
}

}  // namespace
}  // namespace kelbo
