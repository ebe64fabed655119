#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "raising/Word.h"

namespace kelbo {
namespace {

struct CharRow {
  int id;
  const char* name;
  int rare;
  const char* type;
  int typeId;
  int eff;
  const char* likes;
  int nextEvo;  // life tap total at which this character evolves
};

const std::vector<CharRow> kChars = {
    {1, "タマゴポン", 1, "タマゴ期", 1, 1, "0012", 50},
    {2, "ベビーポン", 1, "ヨチヨチ期", 2, 2, "1002", 250},
    {3, "オムツポン", 1, "ヨチヨチ期", 2, 2, "0210", 250},
    {4, "ケルボポン", 1, "ワンパク期", 3, 3, "0112", 600},
    {5, "サイコロポン", 1, "ワンパク期", 3, 3, "1200", 600},
    {6, "マジーンポン", 1, "ワンパク期", 3, 3, "0221", 600},
    {7, "マヨホイップポン", 2, "ワンパク期", 3, 3, "0000", 600},
    {8, "フランケンポン", 1, "ワンパク期", 3, 3, "0000", 600},
    {9, "ゾンビポン", 2, "ワンパク期", 3, 3, "0000", 600},
    {10, "ドッコイポン", 1, "ベテラン期", 4, 4, "0000", 1100},
    {11, "ラブリーポン", 2, "ベテラン期", 4, 4, "0000", 1100},
    {12, "ブラックナイトポン", 1, "ベテラン期", 4, 4, "0000", 1100},
    {13, "メカゼットポン", 2, "ベテラン期", 4, 4, "0000", 1100},
    {14, "スカルポン", 2, "ベテラン期", 4, 4, "0000", 1100},
    {15, "マオウポン", 3, "ベテラン期", 4, 4, "0000", 1100},
    {16, "ゴールドスターポン", 3, "マスター期", 5, 5, "0000", 1300},
    {17, "ドラゴンポン", 3, "マスター期", 5, 5, "0000", 1300},
    {18, "オバケポン", 1, "オバケ期", 6, 1, "0000", 1550},
};

TEST(Word, EveryCharacterRowAndItsEvolutionThreshold) {
  EXPECT_EQ(Word::allCharNum, 18);
  EXPECT_EQ(Word::resetCharId, 18);
  ASSERT_EQ(kChars.size(), static_cast<size_t>(Word::allCharNum));
  for (const CharRow& c : kChars) {
    SCOPED_TRACE("character " + std::to_string(c.id));
    EXPECT_EQ(Word::charNameList[c.id], c.name);
    EXPECT_EQ(Word::charRareList[c.id], c.rare);
    EXPECT_EQ(Word::charTypeList[c.id], c.type);
    EXPECT_EQ(Word::charTypeIdList[c.id], c.typeId);
    EXPECT_EQ(Word::charEffList[c.id], c.eff);
    EXPECT_EQ(Word::likeFoodInfoList[c.id], c.likes);
    EXPECT_EQ(Word::NextEvoCount(c.id), c.nextEvo);
  }
  // The egg hatches at 50; a toddler needs 200 more on top of that.
  EXPECT_EQ(Word::NextEvoCount(2) - Word::NextEvoCount(1), 200);
  const std::vector<int> stages = {50, 250, 600, 1100, 1300, 1550};
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(Word::evoCountList[s], stages[static_cast<size_t>(s - 1)]) << "stage " << s;
}

TEST(Word, FoodDigitIsReadByFoodPosition) {
  struct Case {
    int charId;
    int food;
    int digit;
  };
  const std::vector<Case> cases = {
      {1, 1, 0}, {1, 2, 0}, {1, 3, 1}, {1, 4, 2}, {2, 1, 1}, {2, 4, 2}, {3, 2, 2},
      {3, 3, 1}, {5, 2, 2}, {6, 4, 1}, {7, 1, 0}, {18, 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Word::LikeFoodDigit(c.charId, c.food), c.digit) << "character " << c.charId << " food " << c.food;
  for (int id = 7; id <= 18; ++id)
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(Word::LikeFoodDigit(id, f), 0) << "character " << id << " food " << f;
}

TEST(Word, KeysOutsideTheTablesThrow) {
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
