// Reaching a threshold: the evolution sequence, the reload on the new
// character, and what the reloaded screen shows and tells.
#include <set>

#include "raising/Word.h"
#include "raising/RaisingWorld.h"

namespace kelbo {
namespace {

class Evolution : public test::RaisingWorld {
 protected:
  // Presses a hand and steps a frame; the press may well be refused.
  void TapFrame(const char* button = "ButtonL") {
    Press(button);
    Engine::Get().Step();
  }
};

TEST_F(Evolution, TheTapThatReachesTheThresholdStartsIt) {
  Record().total_tap_chara_life = 48;
  Open();
  EXPECT_EQ(Text("TextNextCount"), "2");
  Press("ButtonR");
  EXPECT_EQ(Text("TextNextCount"), "1");
  EXPECT_TRUE(App::isBtnActive);
  EXPECT_EQ(Record().charId, 1);

  Press("ButtonL");
  EXPECT_EQ(Text("TextNextCount"), "0");
  EXPECT_FALSE(App::isBtnActive);
  // The record has the new character before the picture changes.
  const int next = Record().charId;
  EXPECT_TRUE(next == 2 || next == 3) << next;
  EXPECT_EQ(Record().total_tap_chara_life, 50);
  EXPECT_EQ(Record().tap_current_chara, 0);
  EXPECT_EQ(App::GetCharCnt(next), 1);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:hit@0", "se:up@1", "se:hit@0", "se:up@1"}));
}

TEST_F(Evolution, ACharacterPastItsThresholdEvolvesAsTheScreenStarts) {
  // Not reachable by tapping; a record left past its threshold (the
  // development switch can do it) shows 0 left and evolves at once.
  Record().total_tap_chara_life = 70;
  Open();
  EXPECT_EQ(Text("TextNextCount"), "0");
  EXPECT_FALSE(App::isBtnActive);
  EXPECT_NE(Record().charId, 1);
  EXPECT_EQ(Record().total_tap_chara_life, 50);
}

TEST_F(Evolution, ThePictureFlickersForTwoPointEightSecondsWhileTapsAreRefused) {
  Record().total_tap_chara_life = 49;
  Open();
  Press("ButtonL");
  const int after = Record().charId;
  const PlayerData evolved = Record();
  Sounds();

  const std::string oldBody = "Images/kelbo/char1", newBody = "Images/kelbo/char" + std::to_string(after);
  const std::string oldHand = "Images/kelbo/hand1", newHand = "Images/kelbo/hand" + std::to_string(after);
  // Watch the picture frame by frame, tapping all along.
  std::vector<double> switches;
  bool showsNew = false;
  int frame = 0;
  const float homeY = Obj("HandL1").Position().y;
  for (; frame < 83; ++frame) {
    TapFrame(frame % 2 ? "ButtonL" : "ButtonR");
    const std::string body = Image("KelboChar");
    ASSERT_TRUE(body == oldBody || body == newBody) << body;
    EXPECT_EQ(Image("HandL1"), body == newBody ? newHand : oldHand);
    EXPECT_EQ(Image("HandR1"), body == newBody ? newHand : oldHand);
    EXPECT_EQ(Image("HandL2"), oldHand);  // the extra hands keep the old picture
    // Neither the old name nor the old stage stands over a changing picture.
    EXPECT_FALSE(Obj("TextCharName").ActiveInHierarchy()) << "frame " << frame;
    EXPECT_FALSE(Obj("TextCharType").ActiveInHierarchy()) << "frame " << frame;
    if ((body == newBody) != showsNew) {
      showsNew = !showsNew;
      switches.push_back((frame + 1) / 30.0);
    }
  }
  const double expected[] = {0.5, 1.0, 1.2, 1.3, 1.4, 1.8, 2.5};
  ASSERT_EQ(switches.size(), std::size(expected));
  for (size_t i = 0; i < switches.size(); ++i) EXPECT_NEAR(switches[i], expected[i], 1.01 / 30) << "switch " << i;
  EXPECT_TRUE(showsNew);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Record(), evolved);
  EXPECT_EQ(KelboMgr::TapCountL + KelboMgr::TapCountR, 1);
  EXPECT_FALSE(App::isSceneMove);

  // At 2.8 s the happy hop and the fade back to this screen begin.
  EXPECT_FALSE(App::isSceneMove);
  Engine::Get().RunFrames(84 - frame);
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_TRUE(App::afterEvoScene);
  EXPECT_TRUE(App::isBtnActive);
  EXPECT_EQ(FadeManager::Instance()->targetScene(), "KELBO");
  Engine::Get().RunFrames(5);
  EXPECT_GT(Obj("HandL1").Position().y, homeY + 1.f);
  EXPECT_GT(Obj("HandR1").Position().y, homeY + 1.f);

  // The reloaded screen shows the new character, first in the book.
  Engine::Get().RunSeconds(1.0);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_FALSE(App::afterEvoScene);
  EXPECT_EQ(Text("TextCharName"), Word::charNameList[after]);
  EXPECT_EQ(Text("TextCharType"), "ヨチヨチ期");
  EXPECT_EQ(Image("KelboChar"), newBody);
  EXPECT_EQ(Text("TextNextCount"), "200");
  EXPECT_EQ(Text("TextCountNum"), "0");
  EXPECT_TRUE(Shown("IconNewColInfo"));
  EXPECT_EQ(StoriesStarted(), 0);  // a common character has no story
}

TEST_F(Evolution, TheGhostIsRebornAsAnEggOfTheNextGeneration) {
  PlayerData& r = Record();
  r.charId = 18;
  r.generationNum = 4;
  r.total_tap_chara_life = 1549;
  r.friend_rate = 80.f;
  r.bookList = {BookClass{1, true, 1}, BookClass{3, true, 1}, BookClass{18, true, 1}};
  r.storyList = {1, 2};  // the first ghost's story was seen then
  Open();
  EXPECT_EQ(Text("TextNextEvoInfo"), "転生まで");
  EXPECT_EQ(Text("TextCharGeneration"), "4代目");
  EXPECT_EQ(Text("TextCharType"), "オバケ期");
  EXPECT_EQ(Text("TextNextCount"), "1");

  Press("ButtonR");
  EXPECT_EQ(r.charId, 1);
  EXPECT_EQ(r.generationNum, 5);
  EXPECT_EQ(r.total_tap_chara_life, 0);
  EXPECT_FLOAT_EQ(r.friend_rate, 50.f);
  EXPECT_EQ(App::GetCharCnt(1), 2);

  Engine::Get().RunSeconds(3.5);
  EXPECT_EQ(Engine::Get().ActiveSceneName(), "KELBO");
  EXPECT_EQ(Text("TextCharGeneration"), "5代目");
  EXPECT_EQ(Text("TextCharName"), "タマゴポン");
  EXPECT_EQ(Text("TextNextEvoInfo"), "進化まで");
  EXPECT_EQ(Text("TextNextCount"), "50");
  EXPECT_FALSE(Shown("IconNewColInfo"));
  EXPECT_EQ(StoriesStarted(), 0);
  EXPECT_TRUE(App::OnClickcheck(false));
}

// ---------------------------------------------------------------- after the reload

class AfterEvolution : public test::RaisingWorld {
 protected:
  // The record as the evolution left it: character c in a book of `bookSize`
  // entries, c's own entry counted `cnt` times.
  void Arrive(int c, int cnt, int bookSize) {
    PlayerData& r = Record();
    r.charId = c;
    r.total_tap_chara_life = c == 1 ? 0 : Word::evoCountList[Word::charTypeIdList[c] - 1];
    r.bookList.clear();
    r.bookList.push_back(BookClass{c, true, cnt});
    for (int id = 1; static_cast<int>(r.bookList.size()) < bookSize; ++id)
      if (id != c) r.bookList.push_back(BookClass{id, true, 1});
    // Obtained before: its first-time story was seen then.
    if (cnt > 1) r.storyList.push_back(c == Word::resetCharId ? 2 : c + 100);
    App::afterEvoScene = true;
    Open();
  }
};

TEST_F(AfterEvolution, BadgeAndAtMostOneStory) {
  struct Case {
    const char* what;
    int charId, cnt, bookSize;
    bool badge;
    int story;  // 0 = none; 300 = one of 301..304
  };
  const Case cases[] = {
      {"first rare", 15, 1, 6, true, 115},
      {"first rare 2", 7, 1, 5, true, 107},
      {"first common", 4, 1, 4, true, 0},
      {"common again", 10, 2, 8, false, 0},
      {"rare again", 15, 3, 8, false, 0},
      {"first ghost", 18, 1, 9, true, 2},
      {"ghost again", 18, 2, 9, false, 300},
      {"ghost completes the book", 18, 1, 18, true, 3},
      {"rare completes the book", 17, 1, 18, true, 3},
      {"egg after the ghost", 1, 2, 9, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    Arrive(c.charId, c.cnt, c.bookSize);

    EXPECT_EQ(Shown("IconNewColInfo"), c.badge);
    EXPECT_EQ(StoriesStarted(), c.story ? 1 : 0);
    EXPECT_EQ(App::isSpeakActive, c.story != 0);
    if (c.story == 300) {
      EXPECT_GE(StoryAnim::currentScene, 301);
      EXPECT_LE(StoryAnim::currentScene, 304);
      EXPECT_TRUE(static_cast<bool>(App::speakCallback));
    } else if (c.story) {
      EXPECT_EQ(StoryAnim::currentScene, c.story);
      EXPECT_FALSE(static_cast<bool>(App::speakCallback));
    }
    EXPECT_FALSE(App::afterEvoScene);
    Leave();
  }
}

TEST_F(AfterEvolution, APlainVisitShowsNoBadgeAndNoStory) {
  PlayerData& r = Record();
  r.charId = 15;
  r.total_tap_chara_life = 600;
  r.bookList = {BookClass{1, true, 1}, BookClass{15, true, 1}};
  r.storyList = {1, 115};
  Open();  // not after an evolution
  EXPECT_FALSE(Shown("IconNewColInfo"));
  EXPECT_EQ(StoriesStarted(), 0);
  EXPECT_EQ(Image("RareIcon"), "Images/icon/r3");
}

TEST_F(AfterEvolution, TheBadgePopsInAfterOneSecond) {
  Arrive(4, 1, 3);
  EXPECT_FLOAT_EQ(Obj("TxtAnimNew").GetAlpha(), 0.f);
  Engine::Get().RunSeconds(0.8);
  EXPECT_FLOAT_EQ(Obj("TxtAnimNew").GetAlpha(), 0.f);
  Engine::Get().RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Obj("TxtAnimNew").GetAlpha(), 1.f);
}

TEST_F(AfterEvolution, LaterGhostsDrawOneOfFourStoriesAndThenTheInterstitial) {
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    App::ResetState();
    KelboMgr::ResetForTests();
    Engine::Get().Seed(seed);
    Arrive(18, 4, 9);
    drawn.insert(StoryAnim::currentScene);
    Engine::Get().LoadScene("TOP");
    Engine::Get().Step();
  }
  EXPECT_EQ(drawn, (std::set<int>{301, 302, 303, 304}));

  App::ResetState();
  KelboMgr::ResetForTests();
  Arrive(18, 5, 9);
  EXPECT_FALSE(App::isAnimSceneActive);
  App::EndSpeak();  // the story's end runs the screen's callback
  EXPECT_TRUE(App::isAnimSceneActive);
  Engine::Get().Step();
  EXPECT_TRUE(Engine::Get().scenes().IsLoaded("InterstitialScene"));
}

TEST_F(AfterEvolution, ANewGameOpensWithStoryOneAndThenThePlayGuide) {
  KelboMgr::isOpStory = true;
  Open();
  EXPECT_FALSE(KelboMgr::isOpStory);
  EXPECT_EQ(StoriesStarted(), 1);
  EXPECT_EQ(StoryAnim::currentScene, 1);
  App::EndSpeak();
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_EQ(FadeManager::Instance()->targetScene(), "PLAY_GUIDE");
  Engine::Get().RunSeconds(1.0);
  EXPECT_EQ(Engine::Get().ActiveSceneName(), "PLAY_GUIDE");
}

}  // namespace
}  // namespace kelbo
