/*
 * Plays small story tables through the real engine in a headless world and checks what the player
 * would see and what the game keeps afterwards. Each test writes its rows, starts a story through
 * App, steps frames until the overlay is up, then sends taps and reads positions, alphas and flags
 * from the live objects. The overlay appears on a step after the start call, so objects are looked
 * up only after stepping. Tests that loop over cases rebuild the world for each one, because the
 * engine, the directors' tap flags and the bank are shared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "StoryTestWorld.h"
#include "engine/Tween.h"
#include "shell/Options.h"

namespace kelbo {
namespace {

// WCAG contrast between the tap hint and the bar under it (the bar's light
// fill #FFE7CC, tinted by the bar's colour).
double HintContrast() {
  // Relative luminance from 0 for black to 1 for white; green weighs most because the eye is most
  // sensitive to it.
  auto lum = [](Color c) {
    // Undoes the sRGB curve, since the luminance weights hold only for linear light; very dark
    // channels lie on its straight part.
    auto ch = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b);
  };
  GameObject* bar = Engine::Get().Find("UiBottom");
  const Color tint = bar->GetColor(), fill = ParseColor("#FFE7CC");
  // A tint multiplies the fill channel by channel: white leaves #FFE7CC as it is, black gives pure
  // black.
  const Color under{fill.r * tint.r, fill.g * tint.g, fill.b * tint.b, 1.f};
  const Color text = bar->FindInSubtree("TextTapHint")->label->color;
  const double a = lum(under), b = lum(text);
  // Taking the larger luminance on top makes the ratio at least 1 whichever colour is lighter. On
  // a black bar the divisor is 0.05, so reaching 4.5 needs a text luminance of at least 0.175.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Adds to the story world a look at the save on disk and a way to tap through short lines.
class Playback : public test::StoryWorld {
 protected:
  // Reads the story list back from the save rather than from memory. The bank is emptied first so
  // that Load has to fetch the player, and emptied again afterwards so that the loaded copy does
  // not replace the test's own record, which later checks read. A failed load is reported by the
  // expectation and yields an empty list.
  std::vector<int> SavedStoryList() {
    DataBank::ResetForTests();
    EXPECT_TRUE(DataBank::Open().Load<PlayerData>(App::PlayerKey()));
    auto saved = DataBank::Open().Get<PlayerData>(App::PlayerKey());
    DataBank::ResetForTests();
    DataBank::Open().Store(App::PlayerKey(), record);
    return saved ? saved->storyList : std::vector<int>{};
  }
  // Taps through a story whose lines are all short: complete, then advance.
  void TapThrough(int lines) {
    // Four frames are enough for a short line to finish by itself, so one tap per line moves on:
    // with two lines the first tap shows the second and the second tap ends the story.
    for (int i = 0; i < lines; ++i) {
      Frames(4);
      Tap();
    }
  }
};

// Follows one story from start to end and then plays it again. The list is checked both in memory
// and on disk, because recording the story and saving it are separate effects.
TEST_F(Playback, AnEndedStoryIsRecordedSavedAndCallsBackOnceAboutATenthAfterTheLastTap) {
  WriteStories({{5, "1", "a", "いち", "", "", ""}, {5, "1", "a", "に", "", "", ""}});
  int calls = 0;
  App::PlaySpeak(5, [&] { ++calls; });
  EXPECT_TRUE(App::isSpeakActive);
  EXPECT_FALSE(App::OnClickcheck(false)) << "the gate is shut from the start call";
  EXPECT_TRUE(Log::Contains("会話終了処理"));
  // The start call only asks for the overlay; it is listed after the next step.
  E().Step();
  EXPECT_EQ(E().OverlayNames(), std::vector<std::string>{"SPEAK"});

  TapThrough(2);  // the second tap ends the story
  // Tap itself runs one frame, so the story is still active two frames later and ends on the third
  // frame after the tap's own.
  Frames(2);
  EXPECT_TRUE(App::isSpeakActive) << "the fade takes 0.1 s";
  EXPECT_EQ(calls, 0);
  E().Step();
  EXPECT_FALSE(App::isSpeakActive);
  EXPECT_TRUE(App::OnClickcheck(false));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(record->storyList, std::vector<int>{5});
  EXPECT_EQ(SavedStoryList(), std::vector<int>{5});
  EXPECT_FALSE(App::speakCallback);

  // Runs well past the end to catch a fade that finishes twice, which would call back or record
  // again.
  Frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(record->storyList, std::vector<int>{5});
  EXPECT_TRUE(E().OverlayNames().empty());

  // Played again (a later generation): recorded again.
  App::PlaySpeak(5);
  E().Step();
  TapThrough(2);
  Frames(5);
  EXPECT_EQ(record->storyList, (std::vector<int>{5, 5}));
  EXPECT_EQ(calls, 1) << "no callback given, none left over";
}

// The first row has all ten cells, the second only six. The broken row must still go through the
// normal ending: gate open, story recorded, callback called, or the caller would wait forever.
TEST_F(Playback, ARowTooShortForItsFileIsLoggedAndEndsTheStoryInsteadOfLockingTheGame) {
  WriteAsset("Csv/story.csv",
             "id,scene,bg,char,name,mes,anim,bgm,memo,hideHead\n"
             "1,6,0,1,a,いち,,,,\n"
             "2,6,0,1,a,に\n");  // six cells: the head-plate column is missing
  int calls = 0;
  App::PlaySpeak(6, [&] { ++calls; });
  E().Step();
  TapThrough(2);  // complete the first line, then go on to the short one
  Frames(5);
  EXPECT_TRUE(Log::ContainsError("story 6, line 1"));
  EXPECT_FALSE(App::isSpeakActive);
  EXPECT_TRUE(App::OnClickcheck(false));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(record->storyList, std::vector<int>{6});
}

// The first callback runs inside the ending of story 5 and stores a new callback for story 6. The
// ending therefore has to let go of its own callback before calling it; clearing it afterwards
// would wipe the new one and leave second at 0.
TEST_F(Playback, ACallbackMayStartTheNextStoryWithItsOwnCallbackOrChangeScene) {
  WriteStories({{5, "1", "a", "いち", "", "", ""}, {6, "2", "b", "に", "", "", ""}});
  WriteAsset("Scenes/NEXT.json", R"({"objects": [{"name": "NextScreen"}]})");
  int second = 0;
  App::PlaySpeak(5, [&] { App::PlaySpeak(6, [&] { ++second; E().LoadScene("NEXT"); }); });
  E().Step();
  TapThrough(1);
  // Three frames finish the fade and start story 6, and one more brings up its overlay.
  Frames(4);
  ASSERT_TRUE(App::isSpeakActive) << "story 6 is playing";
  ASSERT_NE(Talk(), nullptr);
  EXPECT_EQ(TextOf("TextName"), "b");
  EXPECT_EQ(StoryAnim::currentScene, 6);
  EXPECT_EQ(E().OverlayNames(), std::vector<std::string>{"SPEAK"}) << "the old overlay went, the new one came";

  TapThrough(1);
  Frames(5);
  EXPECT_EQ(second, 1) << "the second story's callback survived the first one's";
  EXPECT_EQ(record->storyList, (std::vector<int>{5, 6}));
  EXPECT_EQ(E().ActiveSceneName(), "NEXT");
  EXPECT_TRUE(E().OverlayNames().empty());
}

// Monster stories use their own table and overlay, and their ids must not enter the list of
// ordinary stories, even though the callback works the same way.
TEST_F(Playback, AMonsterStoryLeavesTheRecordAndTheSaveFileAlone) {
  WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", "", "", ""}});
  // Writes a save up front, so that SavedStoryList has something to load although the story itself
  // saves nothing.
  App::saveData();
  int calls = 0;
  App::PlaySpeakMonster(1, [&] { ++calls; });
  EXPECT_TRUE(App::isSpeakActive);
  E().Step();
  EXPECT_EQ(E().OverlayNames(), std::vector<std::string>{"SPEAK_MON"});
  TapThrough(1);
  Frames(5);
  EXPECT_FALSE(App::isSpeakActive);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(record->storyList.empty());
  EXPECT_TRUE(SavedStoryList().empty());
  EXPECT_TRUE(E().OverlayNames().empty());
}

TEST_F(Playback, JumpZoomAndShakeHoldTheTapsForTheirLength) {
  const struct {
    const char* anim;
    double seconds;
  } cases[] = {{"jump", 0.4}, {"zoom", 1.2}, {"shake", 0.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anim);
    // Called by hand to give each case a fresh world; the framework's own SetUp before and
    // TearDown after the body keep the pairs balanced.
    TearDown();
    SetUp();
    WriteStories({{5, "1", "a", "あ", c.anim, "", ""}, {5, "1", "a", "い", "", "", ""}});
    App::PlaySpeak(5);
    E().Step();
    // Taken after the step that shows the line, so the staging times count from its start.
    const double t = E().Time();
    TextController* d = Talk();
    EXPECT_FALSE(StoryAnim::TapActive);
    Frames(3);  // the line (0.05 s) is complete
    ASSERT_TRUE(d->IsCompleteDisplayText());
    Tap();
    // currentLine is already 1 while the first line shows, and becomes 2 once the second one does.
    EXPECT_EQ(d->currentLine, 1) << "dropped while the animation runs";
    // RunUntil stops on the first frame at or after its target, so the 0.05 s margin must be
    // longer than a frame or this check could land on the opening frame.
    RunUntil(t + c.seconds - 0.05);
    EXPECT_FALSE(StoryAnim::TapActive);
    EXPECT_EQ(d->currentLine, 1) << "a dropped tap is not kept for later";
    RunUntil(t + c.seconds);
    EXPECT_TRUE(StoryAnim::TapActive);
    Tap();
    EXPECT_EQ(d->currentLine, 2);
  }
}

// Unlike in the ordinary story, "jump", "zoom" and "shake" leave the taps open here; only the four
// entries with a time shut them.
TEST_F(Playback, MonsterStagingShutsTapsOnlyForItsOwnEffects) {
  const struct {
    const char* anim;
    double opensAt;  // 0 = never shut
  } cases[] = {{"jump", 0},        {"zoom", 0}, {"shake", 0},  {"slash", 0},   {"magic", 0}, {"leftIn", 0},
               {"upperShow", 0.5}, {"show", 1.7}, {"hide", 1.7}, {"out", 1.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anim);
    TearDown();
    SetUp();
    WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", c.anim, "", ""}, {1, "1", "_MON_NAME_", "い", "", "", ""}});
    App::PlaySpeakMonster(1);
    E().Step();
    const double t = E().Time();
    TextControllerMonster* d = MonsterTalk();
    ASSERT_NE(d, nullptr);
    Frames(3);
    if (c.opensAt == 0) {
      EXPECT_TRUE(StoryAnimMonster::TapActive);
      Tap();
      EXPECT_EQ(d->currentLine, 2) << "advances at once while the effect goes on";
    } else {
      EXPECT_FALSE(StoryAnimMonster::TapActive);
      RunUntil(t + c.opensAt - 0.05);
      EXPECT_FALSE(StoryAnimMonster::TapActive);
      RunUntil(t + c.opensAt);
      EXPECT_TRUE(StoryAnimMonster::TapActive);
    }
  }
}

// With fewer motions every monster effect leaves the monster and the window
// where they stand and never swells or shrinks an effect after it shows; the
// taps open on the same frames and the random draws after it are the same.
TEST_F(Playback, WithFewerMotionsTheMonsterEffectsHoldStillForTheSameTime) {
  for (const char* anim : {"upperShow", "shake", "out", "slash", "magic", "show", "hide", "jump", "zoom"}) {
    SCOPED_TRACE(anim);
    // Indexed by reduced: 0 holds the run with full motion, 1 the run with fewer motions.
    std::vector<bool> taps[2];
    int nextDraw[2] = {0, 0};
    for (bool reduced : {false, true}) {
      TearDown();
      SetUp();
      // This flips the setting, so it relies on a new world starting with the option off.
      if (reduced) Options::ToggleReduceMotion();
      WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", anim, "", ""}});
      // Both runs start from the same seed, set before the story begins, so their draws can be
      // compared.
      E().Seed(3);
      App::PlaySpeakMonster(1);
      E().Step();
      GameObject* m = Obj("MonsterChar");
      GameObject* w = Obj("mesWindow");
      ASSERT_NE(m, nullptr);
      const Vec2 spot = m->Position(), window = w->Position();
      std::map<std::string, Vec2> shownAt;
      for (int f = 0; f < 75; ++f) {
        E().Step();
        taps[reduced].push_back(StoryAnimMonster::TapActive);
        // The full-motion run only supplies the tap timing and the random draw to compare with;
        // its objects are free to move.
        if (!reduced) continue;
        EXPECT_NEAR(m->Position().x, spot.x, 1e-3f) << "frame " << f;
        EXPECT_NEAR(m->Position().y, spot.y, 1e-3f) << "frame " << f;
        EXPECT_NEAR(w->Position().y, window.y, 1e-3f) << "frame " << f;
        for (const char* e : {"effUzu", "EffOut", "EffMagic", "EffMagic2", "EffShow1"}) {
          GameObject* o = Obj(e);
          if (!o || !o->activeSelf()) continue;
          // emplace keeps the entry already there, so each effect is held to the scale of the
          // first frame it was seen, not to that of the frame before.
          auto [it, first] = shownAt.emplace(e, o->localScale);
          EXPECT_NEAR(o->localScale.x, it->second.x, 1e-3f) << e << " frame " << f;
        }
      }
      // One more draw after the effect shows whether both runs used up equally many random
      // numbers; a skipped or extra draw would shift the sequence and give another value.
      nextDraw[reduced] = E().RandomRange(0, 1000000);
    }
    EXPECT_EQ(taps[1], taps[0]) << "the taps open on the same frames";
    EXPECT_EQ(nextDraw[1], nextDraw[0]) << "the same random draws";
  }
}

// Both directors hop the same way; only the story's hop first makes the
// character fully opaque.
TEST_F(Playback, OnlyTheStoryHopMakesTheCharacterOpaque) {
  const struct {
    bool monster;
    float alphaDuringHop;
  } cases[] = {{false, 1.f}, {true, 0.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monster ? "monster story" : "story");
    TearDown();
    SetUp();
    // The hop sits on the second line, so the test can set the alpha to 0.3 before it starts and
    // see whether the hop changes it.
    const std::vector<Line> lines{{1, "1", "a", "あ", "", "", ""}, {1, "1", "a", "い", "jump", "", ""}};
    if (c.monster) {
      WriteMonsterStories(lines);
      App::PlaySpeakMonster(1);
    } else {
      WriteStories(lines);
      App::PlaySpeak(1);
    }
    E().Step();
    GameObject* ch = Obj(c.monster ? "MonsterChar" : "StoryChar");
    ASSERT_NE(ch, nullptr);
    Frames(3);
    ch->SetAlpha(0.3f);
    Tap();  // to the line with "jump"
    Frames(3);
    EXPECT_GT(ch->Position().y, 405.f) << "on its way up";
    EXPECT_FLOAT_EQ(ch->GetAlpha(), c.alphaDuringHop);
    Frames(12);
    EXPECT_FLOAT_EQ(ch->Position().y, 400.f) << "back on its spot after 0.4 s";
  }
}

// Checks the slide's start, the end of the fade, the end of the window's opening and then a second
// slide begun over the first. The first row sets the head-plate flag and the second leaves it
// blank, so both bar colours are seen.
TEST_F(Playback, LeftInFadesInFromTheLeftWhileTheWindowOpens) {
  WriteStories({{5, "3", "a", "あいうえお", "leftIn", "", "1"}, {5, "3", "a", "い", "rightIn", "", ""}});
  App::PlaySpeak(5);
  E().Step();
  const double t = E().Time();
  GameObject* c = Obj("StoryChar");
  GameObject* w = Obj("mesWindow");
  ASSERT_TRUE(c && w);
  // One frame of movement has already happened, so the moving values are checked with tolerances
  // or bounds near their start: x about 180, and the window's height about 0.525, three quarters
  // of its final 0.7.
  E().Step();  // the slide's first frame
  EXPECT_FLOAT_EQ(c->Scale().x, 0.52f);
  EXPECT_NEAR(c->Position().x, 180.f, 8.f);
  EXPECT_FLOAT_EQ(c->Position().y, 400.f);
  EXPECT_LT(c->GetAlpha(), 0.4f);
  EXPECT_NEAR(w->Scale().y, 0.525f, 0.02f);
  EXPECT_LT(w->GetAlpha(), 0.3f);
  EXPECT_EQ(Obj("HeadInfo")->GetColor(), Color::Black()) << "head-plate flag 1";
  EXPECT_EQ(Obj("UiBottom")->GetColor(), Color::Black());
  EXPECT_GE(HintContrast(), 4.5) << "the tap hint on the darkened bar";

  // The fade is shorter than the slide: the character is opaque by 0.2 s but has not yet reached
  // 240.
  RunUntil(t + 0.2);
  EXPECT_FLOAT_EQ(c->GetAlpha(), 1.f);
  EXPECT_LT(c->Position().x, 239.f);
  RunUntil(t + 0.5);
  EXPECT_FLOAT_EQ(w->Scale().y, 0.7f);
  EXPECT_FLOAT_EQ(w->GetAlpha(), 1.f);
  EXPECT_FLOAT_EQ(w->Position().x, 240.f);

  Tap();  // completes
  Tap();  // advances to "rightIn" while the first slide still runs
  EXPECT_EQ(Obj("HeadInfo")->GetColor(), Color::White());
  EXPECT_EQ(Obj("UiBottom")->GetColor(), Color::White());
  EXPECT_GE(HintContrast(), 4.5) << "the tap hint on the light bar";
  // Long enough for both slides to end; the character must rest at the centre, with nothing left
  // of the first slide pulling it away.
  RunUntil(E().Time() + 1.0);
  EXPECT_FLOAT_EQ(c->Position().x, 240.f);
  EXPECT_FLOAT_EQ(c->Position().y, 400.f);
}

// By the last frame the window has been moved 360 units right of its place at 240, while the
// character fades out where it stands.
TEST_F(Playback, TheClosingParksTheWindowAndFadesTheCharacterAtTheCentre) {
  WriteStories({{5, "1", "a", "あ", "shake", "", ""}});
  App::PlaySpeak(5);
  E().Step();
  Frames(20);  // past the shake
  Tap();
  GameObject* c = Obj("StoryChar");
  GameObject* w = Obj("mesWindow");
  E().Step();
  EXPECT_FLOAT_EQ(w->Scale().y, 0.525f);
  EXPECT_FLOAT_EQ(c->Position().x, 240.f);
  // With the tap's own frame and the step above, this reaches the third frame after the tap's. The
  // overlay's objects can still be read on the frame that ends the story.
  Frames(2);  // the fade's last frame ends the story
  EXPECT_FLOAT_EQ(w->Position().x, 600.f);
  EXPECT_FLOAT_EQ(c->GetAlpha(), 0.f);
  EXPECT_FALSE(App::isSpeakActive);
}

// Ending a story during a slide-in: the closing fade holds the character at
// the centre; the slide must not carry it off again.
TEST_F(Playback, TheClosingFadeEndsASlideStillRunning) {
  for (const char* slide : {"rightIn", "leftIn"}) {
    SCOPED_TRACE(slide);
    TearDown();  // each case in a world of its own
    SetUp();
    WriteStories({{5, "1", "a", "あ", slide, "", ""}});
    App::PlaySpeak(5);
    E().Step();
    GameObject* c = Obj("StoryChar");
    Frames(4);
    Tap();  // completes the line
    Tap();  // ends the story with the slide half way
    ASSERT_TRUE(App::isSpeakActive);
    // Stops as soon as the story ends, because the character belongs to the overlay that is then
    // taken away.
    for (int k = 0; k < 3 && App::isSpeakActive; ++k) {
      E().Step();
      EXPECT_FLOAT_EQ(c->Position().x, 240.f) << "frame " << k + 1 << " of the fade";
    }
    EXPECT_FALSE(App::isSpeakActive);
  }
}

// Id 99 has a picture file, 98 has none and the last row has no id. The last two must clear the
// image, or the previous speaker's picture would stay up under another line.
TEST_F(Playback, EachLineShowsItsCharacterPictureOrNone) {
  // An empty file will do, as only the chosen image name is checked.
  WriteAsset("Images/kelbo/char99.png", "");
  WriteAsset("Images/enemy/mon99.png", "");
  WriteStories({{5, "99", "a", "あ", "", "", ""}, {5, "98", "a", "い", "", "", ""}, {5, "", "a", "う", "", "", ""}});
  App::PlaySpeak(5);
  E().Step();
  Sprite& s = *Obj("StoryChar")->sprite;
  EXPECT_EQ(s.image, "Images/kelbo/char99");
  for (int i = 0; i < 2; ++i) {
    Frames(3);
    Tap();
    EXPECT_EQ(s.image, "") << "line " << i + 1 << " names no picture";
  }

  // Written while story 5 still shows its last line. The tap below ends that story, and the five
  // frames let its fade finish before the monster story starts.
  WriteMonsterStories({{1, "99", "_MON_NAME_", "あ", "", "", ""}});
  Frames(3);
  Tap();
  Frames(5);
  App::PlaySpeakMonster(1);
  E().Step();
  EXPECT_EQ(Obj("MonsterChar")->sprite->image, "Images/enemy/mon99");
}

// Commands match exactly: a capital letter in "Jump" or the trailing space in "zoom " makes them
// unknown, so the taps stay open and the character keeps its place and size.
TEST_F(Playback, UnknownCommandsAndBgTopupChangeNothing) {
  for (const char* anim : {"Jump", "bgTopup", "zoom "}) {
    SCOPED_TRACE(anim);
    TearDown();
    SetUp();
    WriteStories({{5, "1", "a", "あ", anim, "", ""}, {5, "1", "a", "い", "", "", ""}});
    App::PlaySpeak(5);
    E().Step();
    Frames(3);
    EXPECT_TRUE(StoryAnim::TapActive);
    EXPECT_FLOAT_EQ(Obj("StoryChar")->Position().y, 400.f);
    EXPECT_FLOAT_EQ(Obj("StoryChar")->Scale().x, 0.52f);
    Tap();
    EXPECT_EQ(Talk()->currentLine, 2);
  }
}

TEST_F(Playback, UpperShowDropsTheMonsterOntoItsSpot) {
  WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", "upperShow", "", ""}});
  App::PlaySpeakMonster(1);
  E().Step();
  const double t = E().Time();
  GameObject* m = Obj("MonsterChar");
  GameObject* flash = Obj("EffShow1");
  EXPECT_FALSE(flash->activeSelf()) << "effects start hidden";
  E().Step();  // the drop's first frame has already moved a little
  // The upper bounds are 1.6 times the resting scale of 0.52, which is 0.832, and a height of 900,
  // 500 above the resting spot; the lower ones show that the drop has only begun.
  EXPECT_GT(m->Scale().x, 0.6f);
  EXPECT_LE(m->Scale().x, 0.832f);
  EXPECT_GT(m->Position().y, 600.f);
  EXPECT_LE(m->Position().y, 900.f);
  EXPECT_FLOAT_EQ(m->GetAlpha(), 1.f);
  RunUntil(t + 0.15);
  EXPECT_TRUE(flash->activeSelf());
  RunUntil(t + 1.0);
  EXPECT_FLOAT_EQ(m->Scale().x, 0.52f);
  EXPECT_NEAR(m->Position().x, 240.f, 1e-3);
  EXPECT_NEAR(m->Position().y, 400.f, 1e-3) << "the small shake rode on the drop and ended on the spot";
  EXPECT_FLOAT_EQ(flash->GetAlpha(), 0.f);
  EXPECT_TRUE(flash->activeSelf()) << "left transparent, not hidden";
}

// The drop's flash is never seen at its layout size: it is at its 0.8 start
// from the first frame it shows.
TEST_F(Playback, TheDropsFlashShowsAtItsStartSizeFromItsFirstFrame) {
  WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", "upperShow", "", ""}});
  App::PlaySpeakMonster(1);
  E().Step();
  GameObject* flash = Obj("EffShow1");
  ASSERT_FALSE(flash->activeSelf());
  // The limit of ten frames makes a flash that never shows fail the assertion below instead of
  // looping forever.
  for (int k = 0; k < 10 && !flash->activeSelf(); ++k) E().Step();
  ASSERT_TRUE(flash->activeSelf());
  EXPECT_NEAR(flash->localScale.x, 0.8f, 1e-4f);
  EXPECT_NEAR(flash->localScale.y, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(flash->GetAlpha(), 1.f);
}

// The shake riding on the drop follows the engine's own shake of the same
// length, strength and turns, frame for frame, when nothing else moves it.
TEST_F(Playback, TheDropsRidingShakeIsTheEngineShake) {
  // A row without staging, so nothing but the shake started below moves the monster.
  WriteMonsterStories({{1, "1", "_MON_NAME_", "あ", "", "", ""}});
  App::PlaySpeakMonster(1);
  E().RunFrames(3);
  GameObject* m = Obj("MonsterChar");
  auto* director = m->Get<StoryAnimMonster>();
  ASSERT_NE(director, nullptr);
  const Vec2 spot = m->Position();
  // Steps 20 frames and keeps the offset from centre after each, so objects resting at different
  // places can be compared. Within this test the name hides the fixture's player record.
  auto record = [](GameObject* o, Vec2 centre) {
    std::vector<Vec2> out;
    for (int k = 0; k < 20; ++k) {
      Engine::Get().Step();
      out.push_back({o->Position().x - centre.x, o->Position().y - centre.y});
    }
    return out;
  };
  // Seeded immediately before the effect, as in the second run, so both shakes draw the same
  // random numbers.
  E().Seed(7);
  director->EndEffShow1();
  const std::vector<Vec2> riding = record(m, spot);

  // The second shake gets a world of its own; the monster and its director belong to the old one,
  // and from here on only the recorded offsets are used.
  test::NewHeadlessWorld();
  GameObject* plain = Engine::Get().CreatePersistentObject("Plain");
  Engine::Get().Seed(7);
  Tween::Play(Tween::Shake(plain, 0.6f, 4.f, 10.f, 0.f));
  const std::vector<Vec2> engine = record(plain, {0.f, 0.f});
  // The largest offset guards against two motionless tracks matching each other: with a strength
  // of 4, a real shake must get beyond 3 units.
  float peak = 0.f;
  for (size_t k = 0; k < riding.size(); ++k) {
    EXPECT_NEAR(riding[k].x, engine[k].x, 1e-3f) << "frame " << k + 1;
    EXPECT_NEAR(riding[k].y, engine[k].y, 1e-3f) << "frame " << k + 1;
    peak = std::max(peak, std::hypot(riding[k].x, riding[k].y));
  }
  EXPECT_GT(peak, 3.f);
  // The 0.6 s shake is over within the 20 frames, and the monster must be back exactly on its
  // spot, with no rounding left over.
  EXPECT_EQ(riding.back(), (Vec2{0.f, 0.f}));
}

}  // namespace
}  // namespace kelbo
