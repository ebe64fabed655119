/*
 * Checks the character, food and evolution tables for what their callers depend on: complete rows,
 * thresholds that rise with the stage, and an exception for a key outside a table. EvoTable()
 * takes the roll as an argument, so its bands can be tested with exact numbers and no random
 * generator.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "raising/Word.h"

namespace kelbo {
namespace {

// What the rest of the game relies on in the character table, rather than its
// content row by row.
TEST(Word, CharacterRowsAreCompleteAndEachEvolvesAtItsStageThreshold) {
  // Fatal, because the loop below and the fixed ids in these tests assume rows 1 to 18.
  ASSERT_EQ(Word::allCharNum, 18);
  EXPECT_EQ(Word::resetCharId, Word::allCharNum) << "the ghost is the last character";
  std::set<std::string> names;
  int lastStage = 1;
  for (int id = 1; id <= Word::allCharNum; ++id) {
    SCOPED_TRACE("character " + std::to_string(id));
    EXPECT_FALSE(Word::charNameList[id].empty());
    names.insert(Word::charNameList[id]);
    EXPECT_GE(Word::charRareList[id], 1);
    EXPECT_LE(Word::charRareList[id], 3);
    EXPECT_FALSE(Word::charTypeList[id].empty());
    int stage = Word::charTypeIdList[id];
    // Neighbours may share a stage, but the stage may not fall from one id to the next.
    EXPECT_GE(stage, lastStage) << "characters are listed by stage";
    lastStage = stage;
    EXPECT_EQ(Word::NextEvoCount(id), Word::evoCountList[stage]);
    const std::string likes = Word::likeFoodInfoList[id];
    // One digit for each of the foods 1 to 4; LikeFoodDigit() picks from them by position.
    ASSERT_EQ(likes.size(), 4u);
    for (char d : likes) EXPECT_TRUE(d >= '0' && d <= '2') << likes;
  }
  // The set drops repeats, so 18 names remain only if no two are equal.
  EXPECT_EQ(names.size(), static_cast<size_t>(Word::allCharNum)) << "every name is its own";
  EXPECT_EQ(Word::charTypeIdList[1], 1) << "a life starts as the egg";
  EXPECT_EQ(Word::charTypeIdList[Word::resetCharId], 6) << "and ends as the ghost";
  // The rise must be strict. An evolution sets the life total to the threshold of the stage left,
  // so an equal or lower next threshold would already be met on arrival.
  for (int s = 2; s <= 6; ++s) EXPECT_GT(Word::evoCountList[s], Word::evoCountList[s - 1]) << "stage " << s;
}

TEST(Word, FoodDigitIsReadByFoodPosition) {
  struct Case {
    int charId;
    int food;
    int digit;
  };
  // Positions count from 1: the cases for character 1 spell 0, 0, 1, 2, so food 4 reads the last
  // digit.
  const std::vector<Case> cases = {
      {1, 1, 0}, {1, 2, 0}, {1, 3, 1}, {1, 4, 2}, {2, 1, 1}, {2, 4, 2}, {3, 2, 2},
      {3, 3, 1}, {5, 2, 2}, {6, 4, 1}, {7, 1, 0}, {18, 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Word::LikeFoodDigit(c.charId, c.food), c.digit) << "character " << c.charId << " food " << c.food;
  // From character 7 on, all four foods read 0.
  for (int id = 7; id <= 18; ++id)
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(Word::LikeFoodDigit(id, f), 0) << "character " << id << " food " << f;
}

TEST(Word, KeysOutsideTheTablesThrow) {
  // Unlike operator[] of a std::map, which would add an entry for an unknown key, these tables
  // throw.
  for (int bad : {0, 19, -1}) {
    SCOPED_TRACE("id " + std::to_string(bad));
    EXPECT_THROW(Word::charNameList[bad], std::out_of_range);
    EXPECT_THROW(Word::charRareList[bad], std::out_of_range);
    EXPECT_THROW(Word::charTypeList[bad], std::out_of_range);
    EXPECT_THROW(Word::charTypeIdList[bad], std::out_of_range);
    EXPECT_THROW(Word::charEffList[bad], std::out_of_range);
    EXPECT_THROW(Word::likeFoodInfoList[bad], std::out_of_range);
    EXPECT_THROW(Word::NextEvoCount(bad), std::out_of_range);
  }
  EXPECT_THROW(Word::evoCountList[0], std::out_of_range);
  EXPECT_THROW(Word::evoCountList[7], std::out_of_range);
  // Character 1 is valid, so it is the food position, allowed from 1 to 4, that causes the throw.
  EXPECT_THROW(Word::LikeFoodDigit(1, 0), std::out_of_range);
  EXPECT_THROW(Word::LikeFoodDigit(1, 5), std::out_of_range);
}

// Every band edge of every row; rolls are 1..999 inclusive.
TEST(EvoTable, EveryRowAtItsBandEdges) {
  struct Case {
    int from;
    int roll;
    int next;
  };
  // The rolls on both sides of an edge pin it down: from 2, roll 300 still gives 4 and 301 gives
  // 5. The last three ids have no row and fall back to the egg, where the Word tables would throw.
  const std::vector<Case> cases = {
      {1, 1, 3},      {1, 499, 3},    {1, 500, 2},    {1, 999, 2},
      {2, 1, 4},      {2, 300, 4},    {2, 301, 5},    {2, 500, 5},    {2, 501, 6},   {2, 800, 6},
      {2, 801, 7},    {2, 999, 7},
      {3, 1, 5},      {3, 500, 5},    {3, 501, 4},    {3, 650, 4},    {3, 651, 8},   {3, 900, 8},
      {3, 901, 9},    {3, 999, 9},
      {4, 1, 18},     {4, 500, 18},   {4, 501, 10},   {4, 800, 10},   {4, 801, 12},  {4, 999, 12},
      {5, 1, 18},     {5, 500, 18},   {5, 501, 12},   {5, 800, 12},   {5, 801, 10},  {5, 999, 10},
      {6, 1, 18},     {6, 300, 18},   {6, 301, 12},   {6, 500, 12},   {6, 501, 10},  {6, 650, 10},
      {6, 651, 11},   {6, 999, 11},
      {7, 1, 18},     {7, 600, 18},   {7, 601, 13},   {7, 999, 13},
      {8, 1, 18},     {8, 300, 18},   {8, 301, 12},   {8, 500, 12},   {8, 501, 10},  {8, 650, 10},
      {8, 651, 14},   {8, 999, 14},
      {9, 1, 18},     {9, 900, 18},   {9, 901, 15},   {9, 999, 15},
      {10, 1, 18},    {10, 900, 18},  {10, 901, 16},  {10, 999, 16},
      {11, 1, 18},    {11, 800, 18},  {11, 801, 16},  {11, 999, 16},
      {12, 1, 18},    {12, 900, 18},  {12, 901, 16},  {12, 999, 16},
      {13, 1, 18},    {13, 800, 18},  {13, 801, 16},  {13, 999, 16},
      {14, 1, 18},    {14, 800, 18},  {14, 801, 16},  {14, 999, 16},
      {15, 1, 18},    {15, 800, 18},  {15, 801, 17},  {15, 999, 17},
      {16, 1, 18},    {16, 999, 18},  {17, 1, 18},    {17, 999, 18},
      {18, 1, 1},     {18, 999, 1},   {0, 500, 1},    {19, 500, 1},   {-3, 500, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(EvoTable(c.from, c.roll), c.next) << "from " << c.from << " roll " << c.roll;
}

}  // namespace
}  // namespace kelbo
