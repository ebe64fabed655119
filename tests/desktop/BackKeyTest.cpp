// Esc (and a pad's B) does what the screen's own close or back button does,
// through the same handler and input gate, and nothing where no such button
// applies.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "driver/DriverRun.h"

namespace kelbo {
namespace {

class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshDir("backkey");
    // A first launch that sees the opening story through; later ones go
    // straight to the raising screen.
    std::string first = ToKelbo();
    for (int i = 0; i < 40; ++i) first += "wait 0.4\ntap\n";
    auto r = test::RunDriver(dir_, first + "await PLAY_GUIDE 5\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  static std::string ToKelbo() { return "await TOP 6\npress ButtonStart\nawait KELBO 3\nwait 1\n"; }
  std::string dir_;
};

TEST_F(BackKeyTest, EscOrBClosesTheTopOverlayOrGoesBack) {
  struct Case {
    const char* what;
    const char* steps;  // from the raising screen, before Esc
    const char* scene;  // after Esc
    std::vector<std::string> overlays;
    const char* flagDown;  // an App flag Esc must have lowered, or ""
  };
  const Case cases[] = {
      {"menu", "press ButtonMenu\nwait 0.5\n", "KELBO", {}, "isMenuActive"},
      {"help", "press ButtonHelp\nwait 0.5\n", "KELBO", {}, "isHelpActive"},
      {"reward offer", "press ButtonReset\nwait 0.5\n", "KELBO", {}, "isAnimSceneActive"},
      {"collection", "press ButtonCollect\nawait COLLECTION 3\n", "KELBO", {}, ""},
      {"information", "press ButtonCollect\nawait COLLECTION 3\npress Kelbo0/ButtonInfo\nawait KELBO_INFO 3\n",
       "COLLECTION", {}, ""},
      {"settings", "press ButtonMenu\nwait 0.5\npress ButtonConfig\nawait CONFIG 3\n", "KELBO", {}, ""},
      {"play guide", "press ButtonPlayGuide\nawait PLAY_GUIDE 3\n", "KELBO", {}, ""},
      // The overlay on top takes Esc, not the screen under it.
      {"menu over the list", "press ButtonCollect\nawait COLLECTION 3\npress ButtonMenu\nwait 0.5\n", "COLLECTION",
       {}, "isMenuActive"},
      {"help over the information",
       "press ButtonCollect\nawait COLLECTION 3\npress Kelbo0/ButtonInfo\nawait KELBO_INFO 3\npress ButtonHelp\nwait 0.5\n",
       "KELBO_INFO", {}, "isHelpActive"},
      // Nothing to go back to from the raising screen itself.
      {"raising screen", "", "KELBO", {}, ""},
  };
  // A pad's B takes the same way back.
  for (const char* back : {"key Escape\n", "pad b\n"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(back);
      auto r = test::RunDriver(dir_, ToKelbo() + c.steps + back + "wait 1\ndump\n");
      ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
      auto d = r.Json(0);
      EXPECT_EQ(d["scene"], c.scene) << c.what;
      EXPECT_EQ(d["overlays"], nlohmann::json(c.overlays)) << c.what;
      if (*c.flagDown) EXPECT_EQ(d["app"][c.flagDown], false) << c.what;
      EXPECT_EQ(d["app"]["isSceneMove"], false) << c.what;
    }
  }
}

TEST_F(BackKeyTest, EscClosesTheFoodPlatesButNotAStory) {
  auto food = test::RunDriver(dir_, ToKelbo() + "press ButtonFood\nwait 0.5\nshow FoodSet\nkey Escape\nwait 0.5\nshow FoodSet\n");
  ASSERT_EQ(food.exitCode, 0) << food.err;
  EXPECT_EQ(food.Json(0)["active"], true);
  EXPECT_EQ(food.Json(1)["active"], false);

  // A new game opens with a story over the raising screen; Esc leaves it playing.
  std::string fresh = test::FreshDir("backkey_story");
  auto story = test::RunDriver(fresh, ToKelbo() + "key Escape\nwait 0.5\ndump\n");
  ASSERT_EQ(story.exitCode, 0) << story.err;
  EXPECT_EQ(story.Json(0)["overlays"], nlohmann::json::array({"SPEAK"}));
  EXPECT_EQ(story.Json(0)["app"]["isSpeakActive"], true);
}

TEST_F(BackKeyTest, TheWindowsEscapeKeyTakesTheSamePath) {
  auto r = test::RunDriver(dir_, ToKelbo() + "press ButtonMenu\nwait 0.5\nkey Escape\nwait 0.5\ndump\n", "", false);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Json(0)["overlays"], nlohmann::json::array());
  EXPECT_EQ(r.Json(0)["app"]["isMenuActive"], false);
}

// After a rewarded video the player sees the advert's own ×: Esc is that ×,
// and on the collect panel Esc keeps the reward for うけとる.
TEST_F(BackKeyTest, EscAfterTheVideoClosesTheAdvertAndKeepsTheReward) {
  auto r = test::RunDriver(dir_, ToKelbo() + "dump\npress ButtonReset\nframes 1\npress ButtonWatch\nwait 6\n"
                                             "show ButtonAdClose\nkey Escape\nwait 0.5\nshow popAddUICrysGet\n"
                                             "key Escape\nwait 0.5\ndump\npress ButtonGet\nwait 1\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 5u) << r.err;
  const int generation = r.Json(0)["record"]["generationNum"];
  EXPECT_TRUE(r.Json(1)["active"]);  // the video ended: its × shows
  EXPECT_TRUE(r.Json(2)["active"]);  // Esc led to ありがとう
  EXPECT_EQ(r.Json(3)["overlays"], nlohmann::json::array({"RewardScene"}));
  EXPECT_EQ(r.Json(3)["record"]["generationNum"], generation);
  EXPECT_EQ(r.Json(4)["record"]["generationNum"], generation + 1);
  EXPECT_EQ(r.Json(4)["record"]["charId"], 1);
}

TEST_F(BackKeyTest, EscOnTheTitlesNewGameQuestionAnswersNo) {
  const std::string file = dir_ + "/SaveData/player1.dat";
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);  // damaged: the recovery title
  auto r = test::RunDriver(dir_, "await TOP 6\npress ButtonStart\nwait 1\npress ButtonNewGame\nwait 0.3\n"
                                 "show NewGameConfirm\nkey Escape\nwait 0.3\nshow NewGameConfirm\nshow ButtonNewGame\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u) << r.err;
  EXPECT_TRUE(r.Json(0)["active"]);
  EXPECT_FALSE(r.Json(1)["active"]);
  EXPECT_TRUE(r.Json(2)["active"]);  // still the recovery title: nothing was thrown away
  EXPECT_EQ(r.Json(3)["scene"], "TOP");
  EXPECT_TRUE(r.Json(3)["record"].is_null());
}

}  // namespace
}  // namespace kelbo
