// The collection list screen on its real layout.
#include <gtest/gtest.h>

#include "collection/BtnKelboCollect.h"
#include "collection/KelboCollectMgr.h"
#include "collection/ScreenWorld.h"
#include "engine/LoopScrollRect.h"
#include "support/InputProbe.h"

namespace kelbo::test {
namespace {

// Both helpers need a path that exists: Obj records a failure for an unknown one but still returns
// null, and its result is dereferenced at once.
class CollectionTest : public ScreenWorld {
 protected:
  LoopScrollRect& List() {
    GameObject* o = Obj("Loop Vertical Scroll Rect Kelbo");
    return *o->Get<LoopScrollRect>();
  }
  Color Tint(const std::string& path) { return Obj(path)->sprite->color; }
};

// Makes entries for characters 1 to k, each with a count of 1, so all of them pass as seen.
// FirstEntries(0) gives an empty book.
std::vector<BookClass> FirstEntries(int k) {
  std::vector<BookClass> book;
  for (int id = 1; id <= k; ++id) book.push_back(BookClass{id, true, 1});
  return book;
}

// The share is rounded up: 1 of 18 is 5.6 and shows 6%, 17 of 18 is 94.4 and shows 95%. 9 of 18 is
// exactly 50 and must not be pushed to 51.
TEST_F(CollectionTest, PercentageIsTheCeilingOfTheShareOfEighteen) {
  const struct {
    int entries;
    const char* shown;
  } cases[] = {{0, "0%"}, {1, "6%"}, {2, "12%"}, {9, "50%"}, {17, "95%"}, {18, "100%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    // All cases run in one world. Each pass replaces the stored record first and then loads the
    // scene again, because the screen has to find the new book when it opens.
    GiveRecord(FirstEntries(c.entries));
    App::isSceneMove = true;  // as left by the button that came here
    Open("COLLECTION");
    EXPECT_EQ(Text("TextTotalGetCount"), c.shown);
    // The screen has to clear the flag itself on opening. Left set, it would make the click gate
    // refuse every button here.
    EXPECT_FALSE(App::isSceneMove);
  }
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
}

TEST_F(CollectionTest, SeenCellsShowTheCharacterAndUnseenOnesASilhouette) {
  // Character 3 has an entry that was never counted: still unseen.
  GiveRecord({BookClass{1, true, 2}, BookClass{7, false, 1}, BookClass{3, true, 0}});
  Open("COLLECTION");
  const Color white = Color::White(), black = Color::Black();

  // Cells count from 0 and characters from 1, so cell Kelbo0 shows character 1 and cell n shows
  // character n + 1.
  EXPECT_EQ(Text("Kelbo0/TextKelboNo"), "No.1");
  EXPECT_EQ(Text("Kelbo0/TextKelboName"), "タマゴポン");
  EXPECT_EQ(Text("Kelbo0/TextKelboSeason"), "タマゴ期");
  EXPECT_EQ(Image("Kelbo0/KelboChar"), "Images/kelbo/char1");
  EXPECT_EQ(Image("Kelbo0/KelboCharHandL"), "Images/kelbo/hand1");
  EXPECT_EQ(Image("Kelbo0/KelboCharHandR"), "Images/kelbo/hand1");
  EXPECT_EQ(Image("Kelbo0/RareIcon"), "Images/icon/IconNull");
  EXPECT_TRUE(Obj("Kelbo0/ButtonInfo")->ActiveInHierarchy());
  EXPECT_EQ(Obj("Kelbo0/ButtonInfo")->Get<BtnKelboCollect>()->charId, 1);
  for (const char* part : {"Kelbo0/KelboChar", "Kelbo0/KelboCharHandL", "Kelbo0/KelboCharHandR"})
    EXPECT_EQ(Tint(part), white) << part;

  // The two ways of being unseen: character 2 has no entry at all, character 3 has one with a
  // count of 0.
  for (const char* cell : {"Kelbo1", "Kelbo2"}) {
    SCOPED_TRACE(cell);
    std::string c = cell;
    EXPECT_EQ(Text(c + "/TextKelboName"), "？？？");
    EXPECT_EQ(Text(c + "/TextKelboSeason"), "ヨチヨチ期");  // characters 2 and 3
    EXPECT_FALSE(Obj(c + "/ButtonInfo")->activeSelf());
    for (const char* part : {"/KelboChar", "/KelboCharHandL", "/KelboCharHandR"}) EXPECT_EQ(Tint(c + part), black);
  }
  EXPECT_EQ(Text("Kelbo2/TextKelboNo"), "No.3");
  // Press reports false because the button is inactive. A press that only the gate refuses still
  // reports true, as later tests show.
  EXPECT_FALSE(Press("Kelbo1/ButtonInfo"));

  // Rows further down are filled when they come into view; the rarity badge
  // shows whether the character was seen or not.
  List().ScrollToIndex(6);
  // ScrollToIndex takes the cell index, so 6 brings in character 7. No frame runs before the
  // check, so the cell must be filled within the call.
  EXPECT_EQ(Text("Kelbo6/TextKelboName"), "マヨホイップポン");
  EXPECT_EQ(Image("Kelbo6/RareIcon"), "Images/icon/r2");
  EXPECT_TRUE(Obj("Kelbo6/ButtonInfo")->activeSelf());
  List().ScrollToIndex(17);
  // With the list scrolled to its last cell, cell 14 must still be built, or Obj would find
  // nothing here.
  EXPECT_EQ(Text("Kelbo14/TextKelboName"), "？？？");
  EXPECT_EQ(Image("Kelbo14/RareIcon"), "Images/icon/r3");  // character 15
  EXPECT_EQ(Text("Kelbo17/TextKelboNo"), "No.18");
  EXPECT_EQ(Image("Kelbo17/RareIcon"), "Images/icon/IconNull");
  // Character 18 has no entry, yet the cell carries its own picture: a silhouette is a black tint
  // and not another image.
  EXPECT_EQ(Image("Kelbo17/KelboChar"), "Images/kelbo/char18");
  EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
}

TEST_F(CollectionTest, FirstScreenfulIsBuiltAtStartAndTheRestOnlyWhenScrolledTo) {
  // All eighteen are seen, so the info button of each built cell should be active and can be
  // checked below.
  GiveRecord(FirstEntries(18));
  Open("COLLECTION");
  for (const char* cell : {"Kelbo0", "Kelbo1", "Kelbo2", "Kelbo3"}) {
    ASSERT_NE(Engine::Get().Find(cell), nullptr) << cell;
    EXPECT_TRUE(Engine::Get().Find(std::string(cell) + "/ButtonInfo")->ActiveInHierarchy()) << cell;
  }
  // Looked up through the engine because Obj would count the expected null as a failure.
  EXPECT_EQ(Engine::Get().Find("Kelbo4"), nullptr);
  EXPECT_FALSE(Obj("KelboCellTemplate")->activeSelf());
  EXPECT_LE(List().BuiltCellCount(), List().CellCapacity());
}

TEST_F(CollectionTest, InfoButtonCarriesItsCharacterToTheInformationScreen) {
  GiveRecord({BookClass{1, true, 1}, BookClass{4, true, 5}});
  Open("COLLECTION");
  // Empties the list of started sounds, so that the next call reports only what the press played.
  Sounds();
  ASSERT_TRUE(Press("Kelbo3/ButtonInfo"));
  EXPECT_EQ(KelboInfoMgr::CharId, 4);
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
  // The scene move shuts the gate: a second tap goes nowhere.
  EXPECT_TRUE(Press("Kelbo0/ButtonInfo"));
  // The second press did reach its button, hence the true above. Only the unchanged character
  // shows that the gate turned it away: it would be 1 otherwise.
  EXPECT_EQ(KelboInfoMgr::CharId, 4);

  AwaitScene("KELBO_INFO");
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(Text("TextCharName"), "ケルボポン");
  // The 5 is the count in character 4's entry, so the information screen has looked up the record
  // by the id handed over.
  EXPECT_EQ(Text("TextCharGetNum"), "発見数：5");
}

// Starting a drag of the list on くわしく scrolls the list and opens nothing;
// a plain tap on it does open the information screen.
TEST_F(CollectionTest, ADragStartedOnTheInfoButtonScrollsInsteadOfOpening) {
  GiveRecord(FirstEntries(18));
  Open("COLLECTION");
  Engine& e = Engine::Get();
  GameObject* info = Obj("Kelbo0/ButtonInfo");
  const Vec2 at = info->Position();
  const float before = List().ScrollOffset();
  test::PointerDown(1, at.x, at.y);
  // Each step sends a pointer move and a wheel turn of 15 at the same place, then runs a frame.
  // After four steps the pointer is 60 from where it went down.
  for (int k = 1; k <= 4; ++k) {
    test::PointerMove(1, at.x, at.y + 15.f * k);
    test::Wheel(at.x, at.y + 15.f * k, 15.f);
    e.Step();
  }
  test::PointerUp(1, at.x, at.y + 60.f);
  // Gives a scene change wrongly started by the release time to show before the checks.
  e.RunFrames(20);
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_EQ(e.ActiveSceneName(), "COLLECTION");
  EXPECT_GT(List().ScrollOffset(), before);

  // The button has moved with the list, so its position is read again. The old point may no longer
  // lie on it.
  const Vec2 now = Obj("Kelbo0/ButtonInfo")->Position();
  test::PointerDown(1, now.x, now.y);
  EXPECT_FALSE(App::isSceneMove) << "not on the way down";
  test::PointerUp(1, now.x, now.y);
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_EQ(KelboInfoMgr::CharId, 1);
}

TEST_F(CollectionTest, MainButtonFadesBackToTheRaisingScreenAndClosesTheMenu) {
  GiveRecord(FirstEntries(2));
  Open("COLLECTION");
  App::isMenuActive = true;
  // With the menu open only menu buttons pass; the list's buttons are not ones.
  ASSERT_TRUE(Press("ButtonMain"));
  // Press is true because the button took it. The refusal shows only in what did not happen: no
  // scene move and no fade.
  EXPECT_FALSE(App::isSceneMove);
  EXPECT_FALSE(FadeManager::Instance()->isFading);

  App::isMenuActive = false;
  Sounds();
  ASSERT_TRUE(Press("ButtonMain"));
  EXPECT_TRUE(App::isSceneMove);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"key1/0"});
  EXPECT_TRUE(FadeManager::Instance()->isFading);
  // The fade is still running at this point, so this reads where it will lead, not the scene that
  // is active.
  EXPECT_EQ(FadeManager::Instance()->targetScene(), "KELBO");
}

TEST_F(CollectionTest, ListButtonsAreRefusedWhileAStoryPlays) {
  GiveRecord(FirstEntries(4));
  Open("COLLECTION");
  Sounds();
  App::isSpeakActive = true;
  ASSERT_TRUE(Press("Kelbo2/ButtonInfo"));
  ASSERT_TRUE(Press("ButtonMain"));
  EXPECT_FALSE(App::isSceneMove);
  // No earlier press in this test has chosen a character, so 0 means that the refused one handed
  // nothing over.
  EXPECT_EQ(KelboInfoMgr::CharId, 0);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace kelbo::test
