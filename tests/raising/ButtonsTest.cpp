// The screen as it starts, its other buttons, and the reward pop-up's picture.
#include "engine/Registry.h"
#include "raising/Word.h"
#include "raising/RaisingWorld.h"

namespace kelbo {
namespace {

class Screen : public test::RaisingWorld {};

TEST_F(Screen, StartShowsTheCharacterAndOpensTheGate) {
  // Set by hand so that the check after Open proves the screen's start clears it.
  App::isSceneMove = true;  // as the fade that brought us here left it
  Record().generationNum = 3;
  Open();
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(Sound::CurrentBgmKey(), std::optional<std::string>("bgm"));
  EXPECT_EQ(Text("TextCharName"), "タマゴポン");
  EXPECT_EQ(Text("TextCharGeneration"), "3代目");
  EXPECT_EQ(Text("TextCharType"), "タマゴ期");
  EXPECT_EQ(Text("TextNextEvoInfo"), "進化まで");
  EXPECT_EQ(Text("TextNextCount"), "50");
  EXPECT_EQ(Text("TextCountNum"), "0");
  EXPECT_EQ(Text("TextCountNumL"), "0");
  EXPECT_EQ(Text("TextCountNumR"), "0");
  EXPECT_EQ(Image("RareIcon"), "Images/icon/IconNull");
  EXPECT_EQ(Image("KelboChar"), "Images/kelbo/char1");
  for (const char* h : {"HandL1", "HandR1", "HandL2", "HandR5"}) EXPECT_EQ(Image(h), "Images/kelbo/hand1") << h;
  EXPECT_FALSE(Shown("FoodSet"));
  EXPECT_FALSE(Shown("IconNewColInfo"));
  EXPECT_FALSE(Shown("FoodItemSet"));
  // Hands 2 to 5 are hidden but already loaded: HandL2 and HandR5 passed the picture check above.
  for (const char* h : {"HandL2", "HandL3", "HandL4", "HandL5", "HandR2", "HandR3", "HandR4", "HandR5"})
    EXPECT_FALSE(Shown(h)) << h;
  EXPECT_TRUE(Shown("HandL1"));
  EXPECT_TRUE(Shown("HandR1"));
  EXPECT_EQ(Engine::Get().Find("ButtonPrev"), nullptr);  // development builds only
  EXPECT_EQ(Engine::Get().Find("ButtonNext"), nullptr);
}

TEST_F(Screen, TheHandsPopInAfterTheirOwnDelays) {
  Open();
  // Invisible until the pop, then visible at their layout scale.
  EXPECT_FLOAT_EQ(Obj("HandL1").GetAlpha(), 0.f);
  // Taken before time runs, to be compared with the scale once the pop is over.
  const Vec2 layout = Obj("HandL1").Scale();
  // 0.2 s and then 0.1 s land on the left hand's 0.3 s, while the right one still has 0.1 s to go.
  // The last run of 1.2 s brings the total to 1.5 s, when both must have settled.
  Engine::Get().RunSeconds(0.2);  // hand 1 on the left waits 0.3 s from the start
  EXPECT_FLOAT_EQ(Obj("HandL1").GetAlpha(), 0.f);
  Engine::Get().RunSeconds(0.1);
  EXPECT_FLOAT_EQ(Obj("HandL1").GetAlpha(), 1.f);
  EXPECT_FLOAT_EQ(Obj("HandR1").GetAlpha(), 0.f);  // the right one waits 0.4 s
  Engine::Get().RunSeconds(1.2);
  EXPECT_FLOAT_EQ(Obj("HandL1").GetAlpha(), 1.f);
  EXPECT_FLOAT_EQ(Obj("HandR1").GetAlpha(), 1.f);
  EXPECT_FLOAT_EQ(Obj("HandL1").Scale().x, layout.x);
  EXPECT_FLOAT_EQ(Obj("HandL1").Scale().y, layout.y);
}

TEST_F(Screen, RareCharactersShowTheirBadge) {
  struct Case {
    int charId;
    const char* icon;
  };
  // Characters 7 and 17 have badges of different ranks; 12 is the counter-example and must get the
  // empty icon.
  for (Case c : {Case{7, "Images/icon/r2"}, Case{17, "Images/icon/r3"}, Case{12, "Images/icon/IconNull"}}) {
    SCOPED_TRACE(c.charId);
    Record().charId = c.charId;
    Record().total_tap_chara_life = 600;
    Open();
    EXPECT_EQ(Image("RareIcon"), c.icon);
    EXPECT_EQ(Text("TextCharName"), Word::charNameList[c.charId]);
  }
}

TEST_F(Screen, NavigationButtonsFadeAwayWithTheKeySound) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (Case c : {Case{"ButtonCollect", "COLLECTION"}, Case{"ButtonPlayGuide", "PLAY_GUIDE"}}) {
    SCOPED_TRACE(c.button);
    // App's state is static and outlives a screen, so without this the second button would start
    // with what the first one's fade left behind.
    App::ResetState();
    Open();
    ASSERT_TRUE(Press(c.button));
    EXPECT_TRUE(App::isSceneMove);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:key1@0"}));
    EXPECT_EQ(FadeManager::Instance()->targetScene(), c.scene);
    // The result of this press is ignored on purpose; the tap count staying at 0 is what shows the
    // refusal.
    Press("ButtonL");  // the gate is shut while the fade runs
    EXPECT_EQ(KelboMgr::TapCountL, 0);
    // One second is enough for the fade to end and the target scene to become the active one.
    Engine::Get().RunSeconds(1.0);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), c.scene);
  }
}

TEST_F(Screen, ResetAsksForTheRewardedAdvert) {
  Open();
  ASSERT_TRUE(Press("ButtonReset"));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:hit@0"}));
  EXPECT_EQ(App::addMoveRewardType, int{App::TYPE_CRYSTAL});
  EXPECT_TRUE(App::isAnimSceneActive);
  // The press sets the reward type and the flag at once, while the scene itself is looked for only
  // after a frame has run.
  Engine::Get().Step();
  EXPECT_TRUE(Engine::Get().scenes().IsLoaded("RewardScene"));
  EXPECT_EQ(Record().charId, 1);  // nothing happens before the reward is taken
}

TEST_F(Screen, DevelopmentButtonsSwitchOnlyThePicture) {
  // Has to be set before Open, because the buttons are looked for as soon as the screen is up;
  // with the switch off, the start test finds neither of them.
  Engine::Get().devMode = true;
  Open();
  ASSERT_NE(Engine::Get().Find("ButtonPrev"), nullptr);
  // A copy, not a reference: the comparison at the end would otherwise hold the record against
  // itself.
  const PlayerData before = Record();

  Press("ButtonPrev");  // 1 wraps round to 18
  EXPECT_EQ(KelboMgr::CurrentCharId, 18);
  EXPECT_EQ(Image("KelboChar"), "Images/kelbo/char18");
  for (const char* h : {"HandL1", "HandR1", "HandL4", "HandR5"}) EXPECT_EQ(Image(h), "Images/kelbo/hand18") << h;
  Press("ButtonNext");  // and 18 back round to 1
  EXPECT_EQ(KelboMgr::CurrentCharId, 1);
  Press("ButtonNext");
  EXPECT_EQ(KelboMgr::CurrentCharId, 2);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"se:hit@0", "se:hit@0", "se:hit@0"}));

  EXPECT_EQ(Text("TextCharName"), "タマゴポン");  // the rest stays as it was
  EXPECT_EQ(Text("TextNextCount"), "50");
  EXPECT_EQ(Record(), before);
  // Feeding now follows the shown character's taste ("1002": food 1 liked).
  Press("ButtonFood");
  // After one step back and two forward the screen shows character 2 while the record still says
  // 1, so the taste must come from CurrentCharId and not from the record.
  EXPECT_EQ(Text("FoodSet1/TextFoodLike"), "すき");
}

TEST_F(Screen, TheRewardPopUpShowsTheCurrentCharacter) {
  Record().charId = 9;
  Record().total_tap_chara_life = 250;
  Open();
  // The pop-up is built by hand with just the three children whose pictures are checked. Each gets
  // an empty sprite to receive its picture, and all are attached before the behaviour is added, so
  // they are in place when the next frame runs it.
  GameObject* pop = Engine::Get().CreatePersistentObject("RewardPop");
  for (const char* name : {"RewardPopKelboChar", "RewardPopHandL1", "RewardPopHandR1"}) {
    auto child = std::make_unique<GameObject>(name);
    child->sprite.emplace();
    pop->AddChild(std::move(child));
  }
  pop->AddBehaviour(Registry::Get().Create("KelboCharReward"));
  Engine::Get().Step();
  EXPECT_EQ(Image("RewardPopKelboChar"), "Images/kelbo/char9");
  EXPECT_EQ(Image("RewardPopHandL1"), "Images/kelbo/hand9");
  EXPECT_EQ(Image("RewardPopHandR1"), "Images/kelbo/hand9");
}

}  // namespace
}  // namespace kelbo
