// The type size and reduced-motion options played through the scripted
// driver: what the player sees change, frame by frame, and what must not.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/sdl/SdlBackend.h"
#include "driver/DriverRun.h"
#include "support/TextFit.h"

namespace kelbo {
namespace {

// A data folder whose options file holds these values (none: no file).
std::string DataWithOptions(const std::string& tag, const char* options) {
  const std::string dir = test::FreshDir(tag);
  if (options) {
    std::filesystem::create_directories(dir + "/SaveData");
    std::ofstream(dir + "/SaveData/options.json") << options;
  }
  return dir;
}

// Lines of the opening story; each types out within 2.5 s.
constexpr int kOpeningLines = 6;
// A new game up to the first line of the opening story.
const char* kToOpening = "await TOP 6\npress ButtonStart\nawait KELBO 3\n";
// Through the rest of the opening and the play guide back to the raising screen.
std::string ThroughOpening() {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "wait 0.4\ntap\n";
  return s + "await PLAY_GUIDE 5\npress ButtonHome\nawait KELBO 3\nframes 2\n";
}

std::vector<nlohmann::json> Objects(const test::DriverResult& r, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& l : r.lines) {
    auto j = nlohmann::json::parse(l);
    if (j.contains("name") && j["name"] == name) out.push_back(j);
  }
  return out;
}

TEST(OptionsDriverTest, LargeTypeShowsAtOnceAndStoryLinesStillFitTheirWindow) {
  std::string script = std::string(kToOpening) + ThroughOpening();
  script += "show TextNextEvoInfo\npress ButtonMenu\nframes 10\npress ButtonConfig\nawait CONFIG 3\n";
  script += "show TextConfigTextSize\npress ButtonTextSize\nframes 1\nshow TextConfigTextSize\n";
  script += "press ButtonMain\nawait KELBO 3\nshow TextNextEvoInfo\n";
  auto r = test::RunDriver(DataWithOptions("driver_textsize", nullptr), script);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);

  auto caption = Objects(r, "TextNextEvoInfo"), choice = Objects(r, "TextConfigTextSize");
  ASSERT_EQ(caption.size(), 2u);
  ASSERT_EQ(choice.size(), 2u);
  EXPECT_EQ(choice[0]["text"], "ふつう");
  EXPECT_EQ(choice[1]["text"], "おおきい");
  // The settings screen's own label grows on the frame after the press.
  EXPECT_FLOAT_EQ(choice[1]["size"].get<float>(), choice[0]["size"].get<float>() * 1.25f);
  EXPECT_FLOAT_EQ(caption[1]["size"].get<float>(), caption[0]["size"].get<float>() * 1.25f);

  // A new game at the large size: every line of its opening, once typed out,
  // fits its window at the drawn size, measured with the window backend's font.
  script = kToOpening;
  for (int i = 0; i < kOpeningLines; ++i) script += "wait 2.5\nshow TextMes\ntap\n";
  r = test::RunDriver(DataWithOptions("driver_textsize_story", R"({"textSize": "large"})"), script);
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlBackend measure;
  std::string why;
  ASSERT_TRUE(measure.Init(&why)) << why;
  const auto layout = nlohmann::json::parse(test::ReadBytes(std::string(KELBO_SOURCE_DIR) + "/assets/Scenes/SPEAK.json"));
  const auto box = test::SpriteBox(*test::PlaceInLayout(layout, "mesWindow"), 12);
  int lines = 0;
  for (const auto& m : Objects(r, "TextMes")) {
    const std::string text = m["text"];
    if (text.empty()) continue;
    ++lines;
    const float typeScale = m["size"].get<float>() / 22.f;
    EXPECT_FLOAT_EQ(typeScale, 1.25f);
    for (float scale : {1.125f, 2.25f})
      EXPECT_EQ(test::FitLabel(measure, layout, "mesWindow/TextMes", text, box, typeScale, scale).fault, "")
          << "\"" << text << "\" at " << scale << " px a unit";
  }
  EXPECT_GT(lines, 5);
}

// Position samples of one object, frame by frame.
struct Track {
  std::vector<float> x, y;
};

// The most turns of direction an object makes within any third of a second:
// a slide or a settle turns at most once; a shake turns every few frames.
int MostTurnsInAThird(const std::vector<float>& v) {
  std::vector<int> turns;  // frames where the direction reverses
  int last = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    const float d = v[i] - v[i - 1];
    const int dir = std::abs(d) < 0.01f ? 0 : (d > 0 ? 1 : -1);
    if (dir == 0) continue;
    if (last != 0 && dir != last) turns.push_back(static_cast<int>(i));
    last = dir;
  }
  int most = 0;
  for (size_t a = 0; a < turns.size(); ++a) {
    int n = 0;
    for (size_t b = a; b < turns.size() && turns[b] - turns[a] < 10; ++b) ++n;
    most = std::max(most, n);
  }
  return most;
}

struct MotionRun {
  std::map<std::string, Track> tracks;
  int bodyChanges = 0;        // the body's picture changing during the evolution
  float steepestAlpha = 0.f;  // the largest one-frame change of the new body's alpha
  int framesToEnd = -1;       // frames from the evolving tap until the gate opens again
  nlohmann::json record;      // the record at the end
};

MotionRun PlayOpeningAndAnEvolution(bool reduced) {
  MotionRun run;
  std::string script = std::string(kToOpening);
  // The opening story, every frame: the character and the message window.
  for (int i = 0; i < kOpeningLines; ++i) {
    for (int f = 0; f < 75; ++f) script += "frames 1\nshow StoryChar\nshow mesWindow\n";
    script += "tap\n";
  }
  script += "await PLAY_GUIDE 5\npress ButtonHome\nawait KELBO 3\nframes 2\n";
  // The egg evolves on its 50th tap; then every frame until it is over.
  for (int i = 0; i < 50; ++i) script += "press ButtonL\nframes 1\n";
  for (int f = 0; f < 100; ++f) script += "show KelboChar\nshow KelboCharEvoNext\ndump\nframes 1\n";
  auto r = test::RunDriver(DataWithOptions(reduced ? "driver_calm" : "driver_lively",
                                           reduced ? R"({"reduceMotion": true})" : R"({"reduceMotion": false})"),
                           script);
  EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  std::string lastImage;
  float lastAlpha = -1.f;
  int frame = 0;
  bool shut = false;
  for (const auto& l : r.lines) {
    auto j = nlohmann::json::parse(l);
    if (j.contains("scene")) {
      shut = shut || j["app"]["isBtnActive"] == false;
      if (shut && j["app"]["isBtnActive"] == true && run.framesToEnd < 0) run.framesToEnd = frame;
      run.record = j["record"];
      ++frame;
      continue;
    }
    const std::string name = j["name"];
    if (name == "StoryChar" || name == "mesWindow") {
      run.tracks[name].x.push_back(j["x"]);
      run.tracks[name].y.push_back(j["y"]);
    } else if (name == "KelboChar" && run.framesToEnd < 0) {
      if (!lastImage.empty() && j["image"] != lastImage) ++run.bodyChanges;
      lastImage = j["image"];
    } else if (name == "KelboCharEvoNext" && j["active"] == true) {
      const float a = j["color"][3];
      if (lastAlpha >= 0.f) run.steepestAlpha = std::max(run.steepestAlpha, std::abs(a - lastAlpha));
      lastAlpha = a;
    }
  }
  return run;
}

TEST(OptionsDriverTest, ReducedMotionDrawsNoShakeOrFlickerAndTheEvolutionEndsOnTheSameFrame) {
  const MotionRun lively = PlayOpeningAndAnEvolution(false), calm = PlayOpeningAndAnEvolution(true);
  for (const char* name : {"StoryChar", "mesWindow"}) {
    SCOPED_TRACE(name);
    ASSERT_GT(calm.tracks.at(name).x.size(), 400u);
    EXPECT_LE(MostTurnsInAThird(calm.tracks.at(name).x), 1);
    EXPECT_LE(MostTurnsInAThird(calm.tracks.at(name).y), 1);
  }
  // The same opening without the option does shake: the check sees it.
  EXPECT_GE(MostTurnsInAThird(lively.tracks.at("StoryChar").x) + MostTurnsInAThird(lively.tracks.at("StoryChar").y), 3);

  // The flicker is seven swaps; with the option one change, after a soft fade
  // (no frame jumps more than a quarter of the way).
  EXPECT_GE(lively.bodyChanges, 5);
  EXPECT_EQ(calm.bodyChanges, 1);
  EXPECT_GT(calm.steepestAlpha, 0.f) << "the new body fades in";
  EXPECT_LE(calm.steepestAlpha, 0.25f);

  // The evolution opens the gate again on the same frame, with the same record.
  ASSERT_GT(lively.framesToEnd, 0);
  EXPECT_EQ(calm.framesToEnd, lively.framesToEnd);
  EXPECT_EQ(calm.record, lively.record);
  EXPECT_NE(calm.record["charId"], 1) << "the egg evolved";
}

}  // namespace
}  // namespace kelbo
