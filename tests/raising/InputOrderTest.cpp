// Fingers, taps and the back key on the raising screen, as a phone and a
// desktop deliver them: through the input queue, several in one poll.
#include "raising/RaisingWorld.h"

namespace kelbo {
namespace {

using Kind = InputEvent::Kind;

class InputOrder : public test::RaisingWorld {
 protected:
  Vec2 At(const std::string& name) { return Obj(name).Position(); }
  // Queued as one poll of the window delivers them; the next step takes them.
  void Queue(Kind k, int64_t pointer, const std::string& on) {
    Engine::Get().QueueInput(InputEvent::Pointer(k, pointer, At(on)));
  }
  void QueueTap(int64_t pointer, const std::string& on) {
    Queue(Kind::Down, pointer, on);
    Queue(Kind::Up, pointer, on);
  }
  int Taps() { return Record().total_tap_game; }
};

TEST_F(InputOrder, EveryFingerOnAHandIsItsOwnTap) {
  Open();
  Engine& e = Engine::Get();
  const int before = Taps();
  // Two thumbs overlapping: the right lands while the left rests, the left
  // lifts and lands again while the right rests, both in one poll as well.
  Queue(Kind::Down, 1, "ButtonL");
  e.Step();
  Queue(Kind::Down, 2, "ButtonR");
  e.Step();
  Queue(Kind::Up, 1, "ButtonL");
  Queue(Kind::Down, 1, "ButtonL");
  Queue(Kind::Up, 2, "ButtonR");
  Queue(Kind::Down, 2, "ButtonR");
  e.Step();
  // A finger whose release was lost lands again: it counts again.
  Queue(Kind::Down, 2, "ButtonR");
  e.Step();
  EXPECT_EQ(Taps(), before + 5);
  EXPECT_EQ(KelboMgr::TappingCountL, 2);
  EXPECT_EQ(KelboMgr::TappingCountR, 3);
}

TEST_F(InputOrder, AFingerHeldThroughAStoryEndFiresNothingUnderneath) {
  Open();
  Engine& e = Engine::Get();
  App::PlaySpeak(2);
  e.RunFrames(2);
  ASSERT_TRUE(App::isSpeakActive);
  // The last tap of the story lands where the collection button lies under
  // the message window, and is held until the story has gone.
  Queue(Kind::Down, 1, "ButtonCollect");
  e.RunFrames(2);
  App::EndSpeak();
  e.RunFrames(5);
  ASSERT_FALSE(App::isSpeakActive);
  ASSERT_FALSE(e.scenes().IsLoaded("SPEAK"));
  Queue(Kind::Up, 1, "ButtonCollect");
  e.RunFrames(2);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(FadeManager::Instance()->targetScene(), "");
  // A tap of its own still opens it.
  QueueTap(1, "ButtonCollect");
  e.Step();
  EXPECT_TRUE(App::isSceneMove);
}

TEST_F(InputOrder, TapsOfOneStepAreTakenInOrderAndTheFirstOverlayRefusesTheSecond) {
  Open();
  Engine& e = Engine::Get();
  QueueTap(1, "ButtonReset");
  QueueTap(1, "ButtonHelp");
  e.RunFrames(3);
  EXPECT_TRUE(e.scenes().IsLoaded("RewardScene"));
  EXPECT_FALSE(e.scenes().IsLoaded("HELP"));
  EXPECT_FALSE(App::isHelpActive);
}

TEST_F(InputOrder, TheBackKeyWaitsItsTurnBehindAClickOfTheSamePoll) {
  Open();
  Engine& e = Engine::Get();
  QueueTap(1, "ButtonMenu");
  e.QueueInput(InputEvent::Back());
  e.RunFrames(3);
  EXPECT_FALSE(App::isMenuActive);
  EXPECT_FALSE(e.scenes().IsLoaded("MENU"));
  // The other way round, Esc finds nothing to close and the menu opens.
  e.QueueInput(InputEvent::Back());
  QueueTap(1, "ButtonMenu");
  e.RunFrames(3);
  EXPECT_TRUE(App::isMenuActive);
  EXPECT_TRUE(e.scenes().IsLoaded("MENU"));
}

}  // namespace
}  // namespace kelbo
