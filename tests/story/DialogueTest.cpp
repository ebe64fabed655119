/*
 * Checks how dialogue text is typed, completed and advanced, first on two plain text functions and
 * then on a story running in a test world. Rows are written first, a story is started by its id,
 * and stepping the game clock decides how much of the line is visible. At the default speed each
 * UTF-16 unit takes 0.05 s, markers and quotes included. A tap completes an unfinished line or
 * moves on from a finished one, and a tap after the last line ends the story.
 */
#include <gtest/gtest.h>

#include <string>

#include "StoryTestWorld.h"
#include "shell/Options.h"

namespace kelbo {
namespace {

TEST(DialogueText, CountsUtf16UnitsAndShowsMarkersOnceTypedPast) {
  EXPECT_EQ(DialogueLength("abc"), 3);
  // Three letters, one marker and two quotes make six.
  EXPECT_EQ(DialogueLength("あい_\"う\""), 6) << "markers and quotes take typing time";
  EXPECT_EQ(DialogueLength("a\xF0\x9F\x98\x80"), 3) << "a character outside the basic plane is two units";

  // Two letters, "_", two more: five steps.
  const char* steps[] = {"", "a", "ab", "ab\n", "ab\nc", "ab\ncd"};
  // The index is the number of units typed. At n = 3 the "_" has been passed and shows as a line
  // break.
  for (int n = 0; n <= 5; ++n) EXPECT_EQ(DialogueShown("ab_cd", n), steps[n]) << n << " units";
  // A count beyond the end shows the whole text.
  EXPECT_EQ(DialogueShown("ab_cd", 99), "ab\ncd");

  // Four units cover both quotes and both letters, yet just the letters appear. One unit covers
  // the opening quote alone, so nothing shows.
  EXPECT_EQ(DialogueShown("\"はい\"", 4), "はい");
  EXPECT_EQ(DialogueShown("\"はい\"", 1), "");
  // Two units reach "a" and the first half of the pair, so the character waits for the third.
  EXPECT_EQ(DialogueShown("a\xF0\x9F\x98\x80" "b", 2), "a") << "half a pair is not shown";
  EXPECT_EQ(DialogueShown("a\xF0\x9F\x98\x80" "b", 3), "a\xF0\x9F\x98\x80");
}

class Dialogue : public test::StoryWorld {
 protected:
  // Starts story id and runs the overlay's first frame; returns the game time
  // at which line 0 started.
  double Play(int id) {
    App::PlaySpeak(id);
    E().Step();
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing overlay is
    // reported here without stopping the test.
    EXPECT_NE(Talk(), nullptr);
    return E().Time();
  }
};

TEST_F(Dialogue, TypesTwentyCharactersASecondAndCompletesOnlyAfterTheWholeTime) {
  // The first line has ten letters, which at twenty a second take 0.5 s.
  WriteStories({{5, "1", "タマゴポン", "あいうえおかきくけこ", "", "", ""}, {5, "1", "タマゴポン", "つぎ", "", "", ""}});
  const double t = Play(5);
  TextController* d = Talk();
  EXPECT_EQ(TextOf("TextMes"), "");
  EXPECT_EQ(TextOf("TextName"), "タマゴポン");

  // 0.26 s times 20 is 5.2, so five letters show. The extra hundredth keeps the check clear of the
  // exact moment when the fifth letter is due.
  RunUntil(t + 0.26);
  EXPECT_EQ(TextOf("TextMes"), "あいうえお");
  RunUntil(t + 0.5);
  EXPECT_EQ(TextOf("TextMes"), "あいうえおかきくけこ");
  EXPECT_FALSE(d->IsCompleteDisplayText()) << "complete is strictly after t + 0.5";
  E().Step();
  EXPECT_TRUE(d->IsCompleteDisplayText());
  // currentLine is 1 while the first row is on show: it points past the line that was started.
  EXPECT_EQ(d->currentLine, 1);
}

TEST_F(Dialogue, ATapCompletesTheLineAndOnlyALaterTapAdvances) {
  WriteStories({{5, "1", "a", "あいうえおかきくけこ", "", "", ""}, {5, "2", "b", "つぎの ぎょう", "", "", ""}});
  const double t = Play(5);
  TextController* d = Talk();
  // The wait stops one frame of 1/30 s early because Tap runs a frame itself. At t + 0.1 about two
  // of the ten letters would have been typed.
  RunUntil(t + 0.1 - 1.0 / 30);
  Tap();  // at t + 0.1
  EXPECT_EQ(TextOf("TextMes"), "あいうえおかきくけこ") << "shown whole in the frame of the tap";
  EXPECT_EQ(d->currentLine, 1) << "the completing tap does not advance";
  EXPECT_EQ(TextOf("TextName"), "a");

  Tap();
  EXPECT_EQ(d->currentLine, 2);
  EXPECT_EQ(TextOf("TextName"), "b");
  EXPECT_EQ(TextOf("TextMes"), "") << "the new line starts typing from nothing";
}

// The player's text speed: twice the pace types the line in half the time;
// "すぐ" shows it whole at once. Either way the tap on an incomplete line
// completes it and only the next one advances.
TEST_F(Dialogue, TheTextSpeedOptionTypesFasterOrShowsTheWholeLine) {
  struct Case {
    int presses;             // of the speed option from the default
    double halfWay, whole;   // after the line starts
  };
  // One press doubles the speed to 40 units a second: ten letters take 0.25 s, and 0.13 s gives
  // 5.2, so five show. Two presses select the instant setting, where there is no halfway point to
  // check.
  for (const Case& c : {Case{1, 0.13, 0.25}, Case{2, 0.0, 0.0}}) {
    SCOPED_TRACE(c.presses);
    TearDown();
    SetUp();
    // The speed is chosen before the story starts, so it holds from the first line.
    for (int i = 0; i < c.presses; ++i) Options::NextTextSpeed();
    WriteStories({{5, "1", "a", "あいうえおかきくけこ", "", "", ""}, {5, "2", "b", "つぎの ぎょう", "", "", ""}});
    const double t = Play(5);
    TextController* d = Talk();
    if (c.halfWay > 0) {
      RunUntil(t + c.halfWay);
      EXPECT_EQ(TextOf("TextMes"), "あいうえお");
    }
    RunUntil(t + c.whole);
    EXPECT_EQ(TextOf("TextMes"), "あいうえおかきくけこ");
    // Completion comes strictly after the line's time, so one more frame is needed even though the
    // text is already whole.
    E().Step();
    EXPECT_TRUE(d->IsCompleteDisplayText());
    Tap();
    EXPECT_EQ(d->currentLine, 2) << "a complete line advances on the first tap";
    if (c.presses == 2) {
      EXPECT_EQ(TextOf("TextMes"), "つぎの ぎょう") << "the next line is whole at once";
    } else {
      // At the faster pace the next line still types from nothing, so it takes one tap to complete
      // it before another could advance.
      EXPECT_EQ(TextOf("TextMes"), "");
      Tap();
      EXPECT_EQ(TextOf("TextMes"), "つぎの ぎょう") << "the tap completes the line";
      EXPECT_EQ(d->currentLine, 2) << "and does not advance";
    }
  }
}

TEST_F(Dialogue, QuotesCostTypingTimeButNeverShow) {
  WriteStories({{5, "1", "a", "\"あい\"_え", "", "", ""}});
  const double t = Play(5);
  // Quote, two letters, quote and marker are the five units typed by 0.26 s. The quotes show
  // nothing and the marker is the line break at the end.
  RunUntil(t + 0.26);
  EXPECT_EQ(TextOf("TextMes"), "あい\n") << "five units typed";
  RunUntil(t + 0.3);
  EXPECT_FALSE(Talk()->IsCompleteDisplayText()) << "six units take 0.3 s";
  EXPECT_EQ(TextOf("TextMes"), "あい\nえ");
  E().Step();
  EXPECT_TRUE(Talk()->IsCompleteDisplayText());
}

TEST_F(Dialogue, ThreeLinesThenTheTapAfterTheLastEndsTheStoryAndClearsTheLabels) {
  WriteStories({{5, "1", "n1", "いち", "", "", ""}, {5, "1", "n2", "に", "", "", ""}, {5, "1", "n3", "さん", "", "", ""}});
  Play(5);
  TextController* d = Talk();
  for (const char* name : {"n1", "n2", "n3"}) {
    EXPECT_EQ(TextOf("TextName"), name);
    // Five frames last about 0.17 s, longer than the 0.1 s that the longest of these texts needs,
    // so each tap meets a complete line and advances.
    Frames(5);  // complete
    Tap();
  }
  // The story is over at once, while isSpeakActive stays up until the overlay has closed. Code
  // that waits for the dialogue to be gone needs the second flag.
  EXPECT_FALSE(d->isStory);
  EXPECT_EQ(d->currentLine, 3) << "the ending line is not counted";
  EXPECT_EQ(TextOf("TextMes"), "");
  EXPECT_EQ(TextOf("TextName"), "");
  EXPECT_TRUE(App::isSpeakActive) << "the closing fade is still running";
  Frames(2);
  EXPECT_EQ(TextOf("TextMes"), "");
}

TEST_F(Dialogue, ALineWithAMusicKeyStartsItAndAnEmptyCellKeepsTheMusic) {
  // The keys must be registered first, since the sound manager silently refuses unknown ones and
  // the lines would then change nothing.
  Sound::LoadBgm("bgm", "bgm_home");
  Sound::LoadBgm("bgmNone", "bgm_none");
  WriteStories({{5, "1", "a", "いち", "", "bgm", ""}, {5, "1", "a", "に", "", "", ""}, {5, "1", "a", "さん", "", "bgmNone", ""}});
  Play(5);
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgm");
  Frames(5);
  Tap();
  // The second row's empty cell leaves the first row's track current.
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgm");
  Frames(5);
  Tap();
  EXPECT_EQ(Sound::CurrentBgmKey(), "bgmNone");
}

TEST_F(Dialogue, AStoryWithoutRowsEndsAtOnceAndIsStillRecorded) {
  WriteStories({{5, "1", "a", "いち", "", "", ""}});
  int calls = 0;
  // No row has the id 404, so the story has no line to show. The closing steps still run: the id
  // is recorded, the flag drops and the callback is called once.
  App::PlaySpeak(404, [&] { ++calls; });
  E().Step();
  ASSERT_NE(Talk(), nullptr);
  EXPECT_FALSE(Talk()->isStory) << "line 0 is empty: never active";
  Frames(4);
  EXPECT_FALSE(App::isSpeakActive);
  EXPECT_EQ(record->storyList, std::vector<int>{404});
  EXPECT_EQ(calls, 1);
}

TEST_F(Dialogue, MonsterNamesShowThePlaceholderOnlyForTheExactCell) {
  WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", "", "", ""},
                       {1, "1", "_MON_NAME_2", "い", "", "", ""},
                       {1, "1", "ケルボポン", "_MON_NAME_", "", "", ""}});
  App::PlaySpeakMonster(1);
  E().Step();
  ASSERT_NE(MonsterTalk(), nullptr);
  EXPECT_EQ(TextOf("TextName"), "モンスター");
  Frames(3);
  Tap();
  // A cell that merely begins with the placeholder is shown unchanged.
  EXPECT_EQ(TextOf("TextName"), "_MON_NAME_2");
  Frames(3);
  Tap();
  EXPECT_EQ(TextOf("TextName"), "ケルボポン");
  // The ten units of the message need 0.5 s and sixteen frames give about 0.53 s. Each of its
  // three underscores becomes a line break.
  Frames(16);
  EXPECT_EQ(TextOf("TextMes"), "\nMON\nNAME\n") << "the message keeps the placeholder, markers and all";
}

TEST_F(Dialogue, TheStoryDialogueShowsThePlaceholderNameAsWritten) {
  WriteStories({{1, "1", "_MON_NAME_", "あ", "", "", ""}});
  Play(1);
  EXPECT_EQ(TextOf("TextName"), "_MON_NAME_") << "only the monster dialogue replaces it";
}

}  // namespace
}  // namespace kelbo
