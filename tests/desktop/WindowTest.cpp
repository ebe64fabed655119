// The desktop window: its first size, which video drivers count as a display,
// and the window the game opens under SDL's dummy driver (1024 x 768).
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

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
  const auto& f = DesktopWindow::kAssumedFrame;
  for (const auto& c : cases) {
    Size s = DesktopWindow::FirstSize(c.usableW, c.usableH);
    EXPECT_EQ(s, c.expected) << c.usableW << "x" << c.usableH << " -> " << s.w << "x" << s.h;
    EXPECT_EQ(s.w * 3, s.h * 2);
    EXPECT_LE(s.h + f.top + f.bottom, c.usableH);
  }
}

// The game's area with the window manager's frame around it stays inside the
// work area: the copyright line and the banner at the bottom are never cut.
TEST(WindowTest, ThePlacedWindowKeepsItsFrameInsideTheWorkArea) {
  using Rect = DesktopWindow::Rect;
  using Frame = DesktopWindow::Frame;
  struct Case {
    const char* what;
    Rect usable;
    Frame frame;
    Size asked;
    Rect expected;
  };
  const Case cases[] = {
      // A laptop with a top panel and a tall title bar.
      {"1366x768 under a panel", {0, 27, 1366, 741}, {37, 1, 1, 1}, {}, {449, 64, 468, 702}},
      {"no frame", {0, 0, 1366, 768}, {0, 0, 0, 0}, {}, {427, 0, 512, 768}},
      {"room to spare", {0, 0, 1920, 1080}, {30, 2, 4, 2}, {}, {690, 148, 540, 810}},
      // A second monitor to the right: placed on it, not on the first.
      {"offset display", {1920, 0, 1280, 1024}, {30, 2, 4, 2}, {}, {2290, 120, 540, 810}},
      // A size asked for keeps its size; when too big, its title bar stays reachable.
      {"asked size", {0, 0, 1366, 768}, {30, 2, 4, 2}, {300, 450}, {533, 172, 300, 450}},
      {"asked too big", {0, 27, 1366, 741}, {30, 2, 4, 2}, {600, 900}, {383, 57, 600, 900}},
  };
  for (const auto& c : cases) {
    Rect r = DesktopWindow::Place(c.usable, c.frame, c.asked);
    EXPECT_EQ(r, c.expected) << c.what << " -> " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    if (c.asked.w) continue;
    EXPECT_GE(r.x - c.frame.left, c.usable.x) << c.what;
    EXPECT_GE(r.y - c.frame.top, c.usable.y) << c.what;
    EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w) << c.what;
    EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h) << c.what;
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
  EXPECT_EQ(w[0]["w"], 480);  // 768 high, less the assumed frame (the driver tells none)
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

// A real X display of a 1366 x 768 laptop with a window manager that draws
// a title bar and keeps a 30 px panel free: the first window, frame and all,
// fits the work area, and leaving fullscreen puts it back where it was.
TEST(WindowTest, UnderAWindowManagerTheFramedWindowFitsTheWorkAreaAndComesBackFromFullscreen) {
  for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/openbox", "/usr/bin/xprop"})
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " missing (scripts/setup.sh installs it)";
  const std::string dir = test::FreshDir("framed");
  std::ofstream(dir + "/rc.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>30</top><bottom>0</bottom><left>0</left><right>0</right></margins>
</openbox_config>
)";
  // The window manager first (its own check window tells it is up), then the game.
  std::ofstream(dir + "/session.sh") << R"(openbox --config-file "$1" >"$1.log" 2>&1 &
wm=$!
up=
for i in $(seq 600); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then up=1; break; fi
  sleep 0.1
done
if [ -z "$up" ]; then echo "the window manager did not start:" >&2; cat "$1.log" >&2; kill $wm; exit 3; fi
shift
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@"
code=$?
kill $wm
exit $code
)";
  std::ofstream(dir + "/script.txt") << "frames 20\nwindow\nkey F11\nframes 20\nwindow\nkey F11\nframes 20\nwindow\n";
  auto r = test::RunCommand("timeout 180 xvfb-run -a -s '-screen 0 1366x768x24' bash '" + dir + "/session.sh' '" + dir +
                                "/rc.xml' '" + KELBO_BINARY_DIR + "/kelbo' --data-dir '" + dir + "' --script '" + dir +
                                "/script.txt'",
                            dir + "/err.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 3u) << r.err;
  auto first = nlohmann::json::parse(r.lines[0]);
  const auto& f = first["frame"];
  const auto& u = first["usable"];
  ASSERT_GT(f[0].get<int>(), 0) << "no title bar: " << r.lines[0];
  EXPECT_EQ(u, nlohmann::json::parse("[0, 30, 1366, 738]"));
  const int x = first["x"], y = first["y"], w = first["w"], h = first["h"];
  EXPECT_GE(y - f[0].get<int>(), u[1].get<int>()) << r.lines[0];
  EXPECT_LE(y + h + f[2].get<int>(), u[1].get<int>() + u[3].get<int>()) << r.lines[0];  // the bottom line shows
  EXPECT_GE(x - f[1].get<int>(), u[0].get<int>()) << r.lines[0];
  EXPECT_LE(x + w + f[3].get<int>(), u[0].get<int>() + u[2].get<int>()) << r.lines[0];
  EXPECT_EQ(w * 3, h * 2);
  EXPECT_GE(h, 700);  // and no smaller than the room allows
  EXPECT_EQ(nlohmann::json::parse(r.lines[1])["fullscreen"], true);
  auto back = nlohmann::json::parse(r.lines[2]);
  EXPECT_EQ(back["fullscreen"], false);
  for (const char* key : {"x", "y", "w", "h"}) EXPECT_EQ(back[key], first[key]) << key << ": " << r.lines[2];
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
