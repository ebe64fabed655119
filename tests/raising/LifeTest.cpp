// A whole life played on the screen: taps from a new egg until the ghost is
// reborn, with every story and advert closed as it comes.
#include <map>
#include <set>

#include "raising/Word.h"
#include "raising/RaisingWorld.h"

namespace kelbo {
namespace {

class Life : public test::RaisingWorld {};

TEST_F(Life, FromTheEggToTheNextGeneration) {
  Open();
  std::vector<int> path = {1};
  int bookSize = App::GetBookClassCount();
  for (int frame = 0; frame < 20000 && Record().generationNum == 1; ++frame) {
    if (App::isSpeakActive) App::EndSpeak();
    if (App::isAnimSceneActive) App::HideInterstitialScene();
    Press(frame % 3 ? "ButtonL" : "ButtonR");
    Engine::Get().Step();

    const int now = Record().charId;
    if (now == path.back() || Record().generationNum != 1) continue;
    const int before = path.back();
    SCOPED_TRACE(testing::Message() << before << " -> " << now);
    // A legal outcome of the draw, counted from the threshold just reached.
    std::set<int> outcomes;
    for (int roll = 1; roll <= 999; ++roll) outcomes.insert(EvoTable(before, roll));
    EXPECT_TRUE(outcomes.count(now));
    EXPECT_EQ(Record().total_tap_chara_life, Word::NextEvoCount(before));
    EXPECT_EQ(Record().tap_current_chara, 0);
    EXPECT_GE(App::GetCharCnt(now), 1);
    EXPECT_EQ(App::GetBookClassCount(), bookSize + 1);  // every character of a first life is new
    bookSize = App::GetBookClassCount();
    path.push_back(now);
  }
  ASSERT_EQ(Record().generationNum, 2) << "the life did not end";
  EXPECT_EQ(path.back(), Word::resetCharId);
  EXPECT_EQ(Record().charId, 1);
  EXPECT_EQ(Record().total_tap_chara_life, 0);
  EXPECT_EQ(App::GetCharCnt(1), 2);
  EXPECT_EQ(Record().total_tap_game, 1550);
  // The first ghost told its story.
  EXPECT_NE(std::find(Record().storyList.begin(), Record().storyList.end(), 2), Record().storyList.end());

  Engine::Get().RunSeconds(3.5);
  EXPECT_EQ(Text("TextCharGeneration"), "2代目");
  EXPECT_EQ(Text("TextCharName"), "タマゴポン");
}

}  // namespace
}  // namespace kelbo
