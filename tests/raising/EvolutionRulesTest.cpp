/*
 * Checks the rules in App that draw the next character, carry out an evolution or a reset, and
 * keep the book of characters obtained. A test puts a record into DataBank through Install, calls
 * App, and then looks at the same record through the returned reference. Install writes no file,
 * so a file seen by Saved comes from the rule under test, and OnDisk reads it back for comparison.
 * Expected records are mostly built as a copy of the starting one with the changed fields set, so
 * a field changed by mistake also fails the test.
 */
#include <gtest/gtest.h>

#include "core/SaveFault.h"

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTestWorld.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "raising/Word.h"
#include "support/World.h"

namespace kelbo {
namespace {

class Rules : public test::CoreWorld {
 protected:
  // This override replaces the one in CoreWorld, so the base set-up runs only because it is called
  // here.
  void SetUp() override {
    test::NewHeadlessWorld();
    CoreWorld::SetUp();
  }

  // Puts a record in the bank as start-up would, without writing the file.
  PlayerData& Install(const PlayerData& r) {
    // The bank shares this very object, so tests see App's changes through the returned reference.
    // The reference is good only as long as the bank keeps the record.
    auto p = std::make_shared<PlayerData>(r);
    DataBank::Open().Store(App::PlayerKey(), p);
    return *p;
  }
  bool Saved() const { return std::filesystem::exists(PlayerFile()); }
  PlayerData OnDisk() const { return PlayerData::FromJson(test::DecryptText(test::ReadAll(PlayerFile()))); }
};

// A creature in the middle of a life, every field away from its new-game value.
PlayerData MidLife() {
  PlayerData r;
  r.charId = 4;
  r.generationNum = 3;
  r.total_tap_game = 12345;
  // Slightly past 600 on purpose: an evolution that kept the reached total would leave 603 and be
  // noticed.
  r.total_tap_chara_life = 603;
  r.last_food_tap = 550;
  r.tap_current_chara = 90;
  r.l_tap_current_chara = 40;
  r.r_tap_current_chara = 50;
  r.friend_rate = 33.5f;
  r.hunger_rate = 71.25f;
  r.storyList = {1, 104};
  r.bookList = {BookClass{1, true, 3}, BookClass{2, true, 1}, BookClass{4, true, 2}};
  r.configSe = 0;
  r.configBgm = 1;
  return r;
}

// ---------------------------------------------------------------- the draw

// The engine's own generator replayed from the same seed tells which roll the
// rule must have used and how many numbers it drew.
TEST_F(Rules, DrawUsesTheSecondRollOnlyInTenthGenerationsAndNeverForTheEgg) {
  struct Case {
    int from;
    int generation;
    bool secondRoll;
  };
  const std::vector<Case> cases = {
      {2, 1, false}, {2, 9, false}, {2, 10, true}, {2, 11, false}, {3, 20, true},
      {6, 30, true}, {9, 40, true}, {1, 10, false}, {1, 20, false}, {1, 1, false},
  };
  Engine& e = Engine::Get();
  for (const Case& c : cases) {
    PlayerData before = MidLife();
    before.charId = c.from;
    before.generationNum = c.generation;
    PlayerData& data = Install(before);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("from " + std::to_string(c.from) + " generation " + std::to_string(c.generation) + " seed " +
                   std::to_string(seed));
      // The seed is set three times per round: to take both rolls and the number after them, to
      // take the number that follows a single roll, and for the real call. The ranges must be
      // asked for in the rule's own order, or the replay no longer matches.
      e.Seed(seed);
      const int first = e.RandomRange(1, 999);
      const int second = e.RandomRange(700, 999);
      const int afterTwo = e.RandomRange(1, 999);
      e.Seed(seed);
      e.RandomRange(1, 999);
      const int afterOne = e.RandomRange(1, 999);

      e.Seed(seed);
      const int next = App::GetAfterEvoCharaId(c.from);
      // From 2 in generation 10 the table must be read with the roll from 700 to 999; from 1 in
      // the same generation it must be the roll from 1 to 999.
      EXPECT_EQ(next, EvoTable(c.from, c.secondRoll ? second : first));
      // The next number gives away how many were drawn. A second roll made but not used would pass
      // the check above and fail here.
      EXPECT_EQ(e.RandomRange(1, 999), c.secondRoll ? afterTwo : afterOne) << "numbers drawn";
    }
    EXPECT_EQ(data, before) << "the draw changes nothing";
  }
  EXPECT_FALSE(Saved());
}

TEST_F(Rules, OutcomesOverManyDraws) {
  struct Case {
    int from;
    int generation;
    std::set<int> outcomes;
  };
  // Generation 10 cuts the outcomes of 2 from four to 6 and 7, since its roll is never below 700;
  // 1 keeps both of its outcomes there.
  const std::vector<Case> cases = {
      {2, 10, {6, 7}},        {2, 9, {4, 5, 6, 7}}, {2, 11, {4, 5, 6, 7}}, {1, 10, {2, 3}},
      {6, 10, {11}},          {7, 20, {13}},        {9, 10, {15, 18}},     {16, 3, {18}},
      {17, 10, {18}},         {18, 10, {1}},        {18, 7, {1}},
  };
  Engine::Get().Seed(7);
  for (const Case& c : cases) {
    PlayerData r = MidLife();
    // charId stays 4 in all cases, so the draw has to go by its argument and take the generation
    // from the record.
    r.generationNum = c.generation;
    Install(r);
    std::set<int> seen;
    // Comparing whole sets catches both a forbidden outcome and one that never turns up in 400
    // draws. The fixed seed makes the result repeatable.
    for (int i = 0; i < 400; ++i) seen.insert(App::GetAfterEvoCharaId(c.from));
    EXPECT_EQ(seen, c.outcomes) << "from " << c.from << " generation " << c.generation;
  }
}

// ---------------------------------------------------------------- evolution

TEST_F(Rules, EvolutionSetsCharacterThresholdAndCountersAndRecordsTheNewOne) {
  PlayerData& data = Install(MidLife());
  App::EvoChara(4, 10);

  // Fields not set below, such as last_food_tap, friend_rate and hunger_rate, must come through an
  // evolution unchanged.
  PlayerData expected = MidLife();
  expected.charId = 10;
  expected.total_tap_chara_life = 600;  // the threshold of stage 3, not the 603 reached
  expected.tap_current_chara = 0;
  expected.l_tap_current_chara = 0;
  expected.r_tap_current_chara = 0;
  // MidLife's book holds 1, 2 and 4, so 10 is new and goes to the end with a count of 1.
  expected.bookList.push_back(BookClass{10, true, 1});
  EXPECT_EQ(data, expected);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(Rules, EvolutionContinuesFromTheThresholdOfTheStageLeft) {
  struct Case {
    int before;
    int after;
    int lifeTotal;
  };
  // Two cases arrive at 18 but expect 600 from 9 and 1300 from 17: the total depends on the
  // character left, not on the one reached.
  const std::vector<Case> cases = {{1, 3, 50}, {3, 8, 250}, {9, 18, 600}, {15, 17, 1100}, {17, 18, 1300}};
  for (const Case& c : cases) {
    PlayerData r;
    r.charId = c.before;
    // An arbitrary total that must be overwritten: adding to it would give 57 instead of 50 in the
    // first case.
    r.total_tap_chara_life = 7;
    PlayerData& data = Install(r);
    App::EvoChara(c.before, c.after);
    EXPECT_EQ(data.charId, c.after);
    EXPECT_EQ(data.total_tap_chara_life, c.lifeTotal) << "from " << c.before;
    EXPECT_EQ(data.generationNum, 1);
  }
}

TEST_F(Rules, StageThreeStraightToTheGhostLeavesItNineHundredFiftyToGo) {
  PlayerData r = MidLife();
  r.charId = 5;
  PlayerData& data = Install(r);
  App::EvoChara(5, 18);
  EXPECT_EQ(data.charId, 18);
  EXPECT_EQ(data.total_tap_chara_life, 600);
  // The ghost's threshold is 1550, and 1550 - 600 = 950.
  EXPECT_EQ(Word::NextEvoCount(data.charId) - data.total_tap_chara_life, 950);
  EXPECT_EQ(data.bookList.back(), (BookClass{18, true, 1}));
  EXPECT_EQ(OnDisk(), data);
}

TEST_F(Rules, GhostReincarnatesAsTheEggOfTheNextGenerationAndCountsTheEgg) {
  PlayerData r = MidLife();
  r.charId = 18;
  r.generationNum = 9;
  r.total_tap_chara_life = 1550;
  r.last_food_tap = 1400;
  r.friend_rate = 80.0f;
  r.hunger_rate = 10.0f;
  r.bookList = {BookClass{1, true, 2}, BookClass{2, true, 1}, BookClass{18, true, 1}};
  PlayerData& data = Install(r);

  ASSERT_EQ(App::GetAfterEvoCharaId(18), 1);
  App::EvoChara(18, 1);

  PlayerData expected = r;
  expected.charId = 1;
  expected.generationNum = 10;
  expected.total_tap_chara_life = 0;
  expected.last_food_tap = 0;
  expected.tap_current_chara = 0;
  expected.l_tap_current_chara = 0;
  expected.r_tap_current_chara = 0;
  expected.friend_rate = 50.0f;
  expected.hunger_rate = 0.0f;
  // Unlike an advert reset, a rebirth counts the egg as obtained again, here from 2 to 3.
  expected.bookList[0].cnt = 3;
  EXPECT_EQ(data, expected);
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(Rules, AFailedSaveStillAppliesTheWholeReincarnationInMemory) {
  PlayerData r = MidLife();
  r.charId = 18;
  r.total_tap_chara_life = 1550;
  r.bookList = {BookClass{1, true, 2}, BookClass{18, true, 1}};
  PlayerData& data = Install(r);
  SaveFault::Set("create:EIO");

  App::EvoChara(18, 1);
  // EvoChara returns normally although the save failed; the failure is reported only through the
  // bank's flag.
  EXPECT_TRUE(DataBank::Open().LastSaveFailed());
  EXPECT_FALSE(Saved());
  EXPECT_EQ(data.charId, 1);
  EXPECT_EQ(data.generationNum, r.generationNum + 1);
  EXPECT_EQ(data.total_tap_chara_life, 0);  // not an egg that evolves again at once
  EXPECT_EQ(data.bookList[0].cnt, 3);
}

TEST_F(Rules, ResetByTheAdvertStartsANewLifeWithoutCountingTheEgg) {
  PlayerData& data = Install(MidLife());
  App::ResetChara();

  // The same fields start over as in a rebirth, but bookList is left out: the egg's count stays at
  // MidLife's 3.
  PlayerData expected = MidLife();
  expected.charId = 1;
  expected.generationNum = 4;
  expected.total_tap_chara_life = 0;
  expected.last_food_tap = 0;
  expected.tap_current_chara = 0;
  expected.l_tap_current_chara = 0;
  expected.r_tap_current_chara = 0;
  expected.friend_rate = 50.0f;
  expected.hunger_rate = 0.0f;
  EXPECT_EQ(data, expected);
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(Rules, BadCharacterIdsChangeNothing) {
  PlayerData& data = Install(MidLife());
  // Valid ids run from 1 to 18. The values just outside, 0 and 19, are tried for the character
  // left and for the one reached, and each must be refused before the record or the file is
  // touched.
  EXPECT_THROW(App::EvoChara(19, 1), std::out_of_range);
  EXPECT_THROW(App::EvoChara(0, 2), std::out_of_range);
  // An id the save file could not be read back with is never written.
  EXPECT_THROW(App::EvoChara(4, 0), std::out_of_range);
  EXPECT_THROW(App::EvoChara(4, 19), std::out_of_range);
  EXPECT_EQ(data, MidLife());
  EXPECT_FALSE(Saved());
}

TEST_F(Rules, WithoutARecordChangesThrowAndQueriesAnswerZero) {
  // No record is installed in this test. The draw changes nothing but still throws, as it needs
  // the record's generation.
  EXPECT_THROW(App::GetAfterEvoCharaId(2), std::logic_error);
  EXPECT_THROW(App::EvoChara(2, 4), std::logic_error);
  EXPECT_THROW(App::ResetChara(), std::logic_error);
  EXPECT_THROW(App::UpdateBookList(1), std::logic_error);
  EXPECT_EQ(App::GetBookClassCount(), 0);
  EXPECT_EQ(App::CheckBookOpenType(1), 0);
  EXPECT_EQ(App::GetCharCnt(1), 0);
  EXPECT_FALSE(Saved());
}

// ---------------------------------------------------------------- the book

TEST_F(Rules, BookQueriesWalkFromTheStart) {
  PlayerData r;
  // A stray entry with count 0 ahead of a real one shows which rule looks where.
  r.bookList = {BookClass{3, true, 2}, BookClass{5, false, 0}, BookClass{5, true, 1}, BookClass{6, false, 0}};
  Install(r);
  // Counts entries, not different characters: four entries here for the three ids 3, 5 and 6.
  EXPECT_EQ(App::GetBookClassCount(), 4);
  EXPECT_EQ(App::CheckBookOpenType(3), 1);
  EXPECT_EQ(App::CheckBookOpenType(5), 1);  // passes over the entry with count 0
  EXPECT_EQ(App::CheckBookOpenType(6), 0);  // an entry alone does not make it obtained
  EXPECT_EQ(App::CheckBookOpenType(9), 0);
  EXPECT_EQ(App::GetCharCnt(3), 2);
  EXPECT_EQ(App::GetCharCnt(5), 0);  // the first entry with that id
  EXPECT_EQ(App::GetCharCnt(9), 0);
}

TEST_F(Rules, FirstTimeAppendsAtTheEndAndAgainRaisesThatEntry) {
  PlayerData r;
  r.bookList = {BookClass{3, true, 2}, BookClass{5, false, 0}, BookClass{5, true, 1}};
  PlayerData& data = Install(r);

  App::UpdateBookList(9);
  ASSERT_EQ(data.bookList.size(), 4u);
  EXPECT_EQ(data.bookList.back(), (BookClass{9, true, 1}));
  ASSERT_TRUE(Saved());
  // Compared as text: reading drops the second entry of id 5.
  EXPECT_EQ(test::DecryptText(test::ReadAll(PlayerFile())), data.ToJson());

  App::UpdateBookList(5);
  App::UpdateBookList(9);
  // UpdateBookList(5) stops at the first entry with that id, taking its count from 0 to 1 while
  // its flag stays false and the later entry is untouched. The second call for 9 raises the entry
  // that the first one appended.
  EXPECT_EQ(data.bookList, (std::vector<BookClass>{BookClass{3, true, 2}, BookClass{5, false, 1},
                                                   BookClass{5, true, 1}, BookClass{9, true, 2}}));
  EXPECT_EQ(App::GetBookClassCount(), 4);
}

// A raised count is saved at once, so quitting right after an evolution into a
// known character (or on the play guide) keeps it.
TEST_F(Rules, RaisedCountReachesTheFileAtOnce) {
  PlayerData r = MidLife();
  r.charId = 2;
  PlayerData& data = Install(r);

  App::UpdateBookList(1);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(OnDisk().bookList[0].cnt, 4);

  App::EvoChara(2, 4);
  const PlayerData disk = OnDisk();
  EXPECT_EQ(disk.charId, 4);
  // Character 4 was already in the book with a count of 2, so the evolution raises its entry in
  // place at index 2 and appends nothing.
  EXPECT_EQ(disk.bookList[2], (BookClass{4, true, 3}));
  EXPECT_EQ(disk, data);
}

}  // namespace
}  // namespace kelbo
