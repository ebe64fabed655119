// The settings screen "CONFIG", pressed as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

// Fixture for the settings screen. Values go into the player record and are saved before the scene
// opens, because the screen takes its state from the record. Tests then compare four places: the
// App flags, the labels and icons, the current music and the saved record.
class ConfigTest : public test::AdsWorld {
 protected:
  // The values are stored raw, so a test can save numbers such as 2 or -1 that no switch would
  // write. The ASSERT at the end returns from this helper alone; the calling test goes on after a
  // failure.
  void OpenConfig(int configSe, int configBgm) {
    Record().configSe = configSe;
    Record().configBgm = configBgm;
    App::saveData();
    Open("CONFIG");
    ASSERT_EQ(E().ActiveSceneName(), "CONFIG");
  }
  // Find's result is dereferenced unchecked, so the name must belong to an object that exists at
  // that moment.
  static std::string Text(const char* name) { return E().Find(name)->Text(); }
  // An empty optional equals no key, so comparing this with "bgm" also fails when no music has
  // been started.
  static const std::optional<std::string>& Music() { return Sound::CurrentBgmKey(); }
};

TEST_F(ConfigTest, OpeningShowsAndAppliesTheSavedSettingsAndTheSlot) {
  struct Case {
    int se, bgm;
    bool seOn, bgmOn;
    const char* music;
  };
  // On means exactly 1. The last row keeps effects on while music is off, which shows that each
  // setting is judged by its own number.
  const Case cases[] = {
      {1, 1, true, true, "bgm"},
      {0, 0, false, false, "bgmNone"},
      {2, 2, false, false, "bgmNone"},  // anything but 1 is off
      {1, -1, true, false, "bgmNone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.se) + "/" + std::to_string(c.bgm));
    // The framework runs SetUp once before the test body and TearDown once after it. Calling them
    // in this order inside the loop keeps the calls paired and gives each row a fresh world.
    TearDown();
    SetUp();
    OpenConfig(c.se, c.bgm);
    EXPECT_FALSE(App::isSceneMove);
    EXPECT_EQ(App::isActiveSe, c.seOn);
    EXPECT_EQ(App::isActiveBgm, c.bgmOn);
    EXPECT_EQ(Text("TextConfigSe"), c.seOn ? "ON" : "OFF");
    EXPECT_EQ(Text("TextConfigBgm"), c.bgmOn ? "ON" : "OFF");
    EXPECT_EQ(Shown("IconCheckSe"), c.seOn);
    EXPECT_EQ(Shown("IconCheckBgm"), c.bgmOn);
    // ConfigMgr keeps the raw number while App keeps the yes or no: a saved 2 stays 2 here
    // although App::isActiveSe is false.
    EXPECT_EQ(ConfigMgr::isSeActive, c.se);
    EXPECT_EQ(ConfigMgr::isBgmActive, c.bgm);
    // Music switched off still has a current key, the silent track "bgmNone".
    EXPECT_EQ(Music(), c.music);
    EXPECT_EQ(Text("TextConfigData"), "1");
    // Opening changes nothing in the record.
    EXPECT_EQ(SavedRecord().configSe, c.se);
    EXPECT_EQ(SavedRecord().configBgm, c.bgm);
  }
}

TEST_F(ConfigTest, EachSwitchFlipsSavesAndShowsItsSetting) {
  // A press writes 1 or 0, whatever stood there before. Since 2 counts as off, pressing turns the
  // setting on and stores 1.
  struct Case {
    const char* button;
    int before, after;
  };
  const Case cases[] = {
      {"ButtonSe", 1, 0}, {"ButtonSe", 0, 1}, {"ButtonSe", 2, 1},
      {"ButtonBgm", 1, 0}, {"ButtonBgm", 0, 1}, {"ButtonBgm", 2, 1},
  };
  for (const Case& c : cases) {
    const bool se = std::string(c.button) == "ButtonSe";
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.before));
    TearDown();
    SetUp();
    // The switch not under test starts at 1, so a press that wrote both fields would show up in
    // the check on the other one.
    OpenConfig(se ? c.before : 1, se ? 1 : c.before);
    ASSERT_TRUE(Press(c.button));
    // One reading of the save serves both checks, so they judge the same state.
    const PlayerData saved = SavedRecord();
    EXPECT_EQ(se ? saved.configSe : saved.configBgm, c.after);
    EXPECT_EQ(se ? saved.configBgm : saved.configSe, 1);  // the other one untouched
    const bool on = c.after == 1;
    EXPECT_EQ(se ? App::isActiveSe : App::isActiveBgm, on);
    EXPECT_EQ(Text(se ? "TextConfigSe" : "TextConfigBgm"), on ? "ON" : "OFF");
    EXPECT_EQ(Shown(se ? "IconCheckSe" : "IconCheckBgm"), on);
  }
}

// A tap on a switch's check box toggles it like the switch; off shows the
// empty box; the save-slot row is a label, not a switch.
TEST_F(ConfigTest, TheCheckBoxIsPartOfItsSwitchAndTheSlotRowIsALabel) {
  // The pointer to member lets one loop body read configBgm or configSe from the saved record.
  struct Case {
    const char* box;
    const char* icon;
    const char* state;
    int PlayerData::*setting;
  };
  for (const Case& c : {Case{"BoxCheckBgm", "IconCheckBgm", "TextConfigBgm", &PlayerData::configBgm},
                        Case{"BoxCheckSe", "IconCheckSe", "TextConfigSe", &PlayerData::configSe}}) {
    SCOPED_TRACE(c.box);
    TearDown();
    SetUp();
    OpenConfig(1, 1);
    // The position is taken while the icon is still visible. The first tap hides the icon, and the
    // second has to land on the same spot to switch the setting back on.
    const Vec2 at = E().Find(c.icon)->Position();
    test::TapAt(at.x, at.y);
    EXPECT_EQ(SavedRecord().*c.setting, 0);
    EXPECT_EQ(Text(c.state), "OFF");
    EXPECT_FALSE(Shown(c.icon));
    EXPECT_TRUE(Shown(c.box)) << "off shows the empty box";
    test::TapAt(at.x, at.y);
    EXPECT_EQ(SavedRecord().*c.setting, 1);
    EXPECT_TRUE(Shown(c.icon));
  }
  // The world of the last loop pass is still open here, so the slot row is checked on that screen.
  GameObject* caption = E().Find("TextConfigDataCaption");
  GameObject* slot = E().Find("TextConfigData");
  // No button answers at the slot's position, so a tap there has nothing to press. The size and
  // colour checks that follow hold the row to its caption's look.
  EXPECT_EQ(E().ButtonAt(slot->Position().x, slot->Position().y), nullptr);
  EXPECT_EQ(slot->label->size, caption->label->size);
  EXPECT_EQ(slot->label->color, caption->label->color);
  EXPECT_NE(slot->label->size, E().Find("TextConfigSe")->label->size) << "not drawn like a switch's state";
}

// The click is asked for before the switch: the flag decides.
TEST_F(ConfigTest, SwitchingEffectsOffClicksAndSwitchingThemOnDoesNot) {
  OpenConfig(1, 1);
  // Taking the starts also empties the list, so sounds from opening the screen cannot mix with
  // those of the presses below.
  E().TakeSoundStarts();
  ASSERT_TRUE(Press("ButtonSe"));
  EXPECT_EQ(Keys(E().TakeSoundStarts(), "se"), (std::vector<std::string>{"key1"}));
  ASSERT_FALSE(App::isActiveSe);
  // The flag is still off when this press asks for its click, so the click is refused; the flag
  // goes up afterwards. The third press finds it on and clicks again.
  ASSERT_TRUE(Press("ButtonSe"));
  EXPECT_TRUE(Keys(E().TakeSoundStarts(), "se").empty());
  EXPECT_TRUE(App::isActiveSe);
  ASSERT_TRUE(Press("ButtonSe"));
  EXPECT_EQ(Keys(E().TakeSoundStarts(), "se"), (std::vector<std::string>{"key1"}));
}

TEST_F(ConfigTest, MusicOffSwitchesToSilenceThenRefusesTheRaisingScreensMusic) {
  OpenConfig(1, 1);
  ASSERT_EQ(Music(), "bgm");
  E().TakeSoundStarts();
  // "bgmNone" has to be requested while the music flag is still up, because PlayBgm refuses every
  // key once the flag is down. The flag drops after that.
  ASSERT_TRUE(Press("ButtonBgm"));
  EXPECT_EQ(Keys(E().TakeSoundStarts(), "bgm"), (std::vector<std::string>{"bgmNone"}));
  EXPECT_FALSE(App::isActiveBgm);

  // With the flag down a direct request is refused too, and the silent track stays current. The
  // raising screen below meets the same refusal.
  EXPECT_FALSE(Sound::PlayBgm("bgm"));
  ASSERT_TRUE(Press("ButtonMain"));
  // The new scene's name alone is not enough: the wait also needs isSceneMove to clear, so the
  // checks run after the change has finished. The number bounds the wait.
  ASSERT_TRUE(RunUntil([] { return E().ActiveSceneName() == "KELBO" && !App::isSceneMove; }, 40));
  EXPECT_EQ(Music(), "bgmNone");
  EXPECT_TRUE(Keys(E().TakeSoundStarts(), "bgm").empty());

  // And back on: the flag goes up first, then "bgm" starts.
  Open("CONFIG");
  ASSERT_TRUE(Press("ButtonBgm"));
  EXPECT_TRUE(App::isActiveBgm);
  EXPECT_EQ(Music(), "bgm");
  EXPECT_EQ(Keys(E().TakeSoundStarts(), "bgm"), (std::vector<std::string>{"bgm"}));
}

TEST_F(ConfigTest, OpeningWithMusicOnDoesNotRestartIt) {
  ASSERT_TRUE(Sound::PlayBgm("bgm"));
  // The count is noted before the screen opens. An equal count afterwards proves that the track
  // kept running and was not begun again under the same key.
  const int starts = Sound::GetInstance()._sourceBgm->playCount();
  E().TakeSoundStarts();
  OpenConfig(1, 1);
  EXPECT_EQ(Music(), "bgm");
  EXPECT_EQ(Sound::GetInstance()._sourceBgm->playCount(), starts);
  EXPECT_TRUE(Keys(E().TakeSoundStarts(), "bgm").empty());
}

// The screen applies the saved settings itself, whatever the switches stood at
// (here the record never went through the title's start button).
TEST_F(ConfigTest, MusicSavedOffPlaysOnTheRaisingScreenUntilTheSettingsAreOpened) {
  Record().configBgm = 0;
  App::saveData();
  // Opening this scene directly skips the title, so the music flag has not yet followed the saved
  // 0 and "bgm" still starts.
  Open("KELBO");
  E().Step();
  EXPECT_EQ(Music(), "bgm");
  ASSERT_TRUE(Press("ButtonMenu"));
  E().Step();
  ASSERT_TRUE(Press("ButtonConfig"));
  EXPECT_FALSE(App::isMenuActive);  // a menu button closes the menu
  EXPECT_TRUE(App::isSceneMove);
  ASSERT_TRUE(RunUntil([] { return E().ActiveSceneName() == "CONFIG" && !App::isSceneMove; }, 40));
  // Opening the settings is what brings the saved 0 into force: the track changes to silence with
  // no switch pressed.
  EXPECT_EQ(Music(), "bgmNone");
  EXPECT_FALSE(App::isActiveBgm);
  EXPECT_EQ(Text("TextConfigBgm"), "OFF");
}

// Saved settings hold from launch: the title's start button applies them as
// it loads the record, before the raising screen starts its music.
TEST_F(ConfigTest, SavedSettingsHoldFromTheTitleOn) {
  struct Case {
    int se, bgm;
    const char* music;
  };
  // All four on and off pairs are run, so a title button that applied one setting to both flags
  // would fail on the mixed rows.
  for (const Case& c : {Case{0, 0, "bgmNone"}, Case{1, 0, "bgmNone"}, Case{0, 1, "bgm"}, Case{1, 1, "bgm"}}) {
    SCOPED_TRACE(std::to_string(c.se) + "/" + std::to_string(c.bgm));
    TearDown();
    SetUp();
    Record().configSe = c.se;
    Record().configBgm = c.bgm;
    App::saveData();
    Open("TOP");
    E().Step();
    ASSERT_TRUE(Press("ButtonStart"));
    ASSERT_TRUE(RunUntil([] { return E().ActiveSceneName() == "KELBO" && !App::isSceneMove; }, 40));
    EXPECT_EQ(App::isActiveSe, c.se == 1);
    EXPECT_EQ(App::isActiveBgm, c.bgm == 1);
    EXPECT_EQ(Music(), c.music);
    // Sounds of the title and the scene change are dropped here, leaving the menu button's click
    // as the one sound to count.
    E().TakeSoundStarts();
    ASSERT_TRUE(Press("ButtonMenu"));
    EXPECT_EQ(Keys(E().TakeSoundStarts(), "se").size(), c.se == 1 ? 1u : 0u);
  }
}

TEST_F(ConfigTest, ButtonsAskTheGate) {
  OpenConfig(1, 1);
  // The menu opens on top of the settings, which remain loaded beneath it. Their buttons can still
  // be pressed but must have no effect.
  ASSERT_TRUE(Press("ButtonMenu"));
  E().Step();
  ASSERT_TRUE(E().scenes().IsLoaded("MENU"));
  E().TakeSoundStarts();
  for (const char* b : {"ButtonSe", "ButtonBgm", "ButtonMain"}) {
    SCOPED_TRACE(b);
    // Press returns true even for a refused button, so the refusal has to be read from what did
    // not happen: no sound, no changed save, no scene change.
    ASSERT_TRUE(Press(b));  // refused while the menu is open
  }
  EXPECT_TRUE(E().TakeSoundStarts().empty());
  EXPECT_EQ(SavedRecord().configSe, 1);
  EXPECT_EQ(SavedRecord().configBgm, 1);
  EXPECT_TRUE(App::isActiveSe);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_TRUE(App::isMenuActive);
}

TEST_F(ConfigTest, BackButtonReturnsToTheRaisingScreen) {
  OpenConfig(1, 1);
  E().TakeSoundStarts();
  ASSERT_TRUE(Press("ButtonMain"));
  // The move flag goes up within the press itself, while the scene changes some frames later,
  // hence the wait below.
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_EQ(Keys(E().TakeSoundStarts(), "se"), (std::vector<std::string>{"key1"}));
  ASSERT_TRUE(RunUntil([] { return E().ActiveSceneName() == "KELBO"; }, 20));
}

}  // namespace
}  // namespace kelbo
