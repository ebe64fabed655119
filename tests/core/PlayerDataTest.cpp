/*
 * Pins the JSON form of a player record and what reading does with text that departs from it. Text
 * that is no valid record makes FromJson throw, missing members take the values of a new
 * PlayerData, and out-of-range rates or book ids are corrected with a log line. Writing is checked
 * against fixed sample strings and must refuse NaN and infinity. The last test covers
 * SaturatingAdd, which needs no record.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreTestWorld.h"
#include "core/PlayerData.h"

namespace kelbo {
namespace {

using test::kNewGameJson;
using test::kSampleJson;
using test::SampleRecord;

TEST(PlayerDataJson, WritesCompactMembersInDeclarationOrderWithShortFloats) {
  EXPECT_EQ(SampleRecord().ToJson(), kSampleJson);
  EXPECT_EQ(PlayerData().ToJson(), kNewGameJson);
  EXPECT_EQ(SampleRecord().ToString(), std::string("PlayerData ") + kSampleJson);
}

TEST(PlayerDataJson, ReadsBackEveryFieldAndListOrder) {
  PlayerData back = PlayerData::FromJson(SampleRecord().ToJson());
  EXPECT_EQ(back, SampleRecord());
  // The repeated 1 shows that the list is kept as a sequence: reading neither sorts it nor drops
  // duplicates.
  EXPECT_EQ(back.storyList, (std::vector<int>{1, 100, 2, 1}));
  ASSERT_EQ(back.bookList.size(), 2u);
  EXPECT_EQ(back.bookList[1].getId(), 7);
  // Compared exactly, because the short decimal text has to parse back to the very same 32-bit
  // float; a tolerance would hide a lossy writer.
  EXPECT_EQ(back.friend_rate, 49.97f);
  EXPECT_EQ(back.hunger_rate, 0.3f);
}

TEST(PlayerDataJson, MissingMembersKeepNewGameValuesAndUnknownOnesAreIgnored) {
  PlayerData p = PlayerData::FromJson(
      R"({"extra":{"a":[1,2]},"total_tap_game":5,"bookList":[{"id":3,"future":1}],"friend_rate":12})");
  EXPECT_EQ(p.total_tap_game, 5);
  EXPECT_EQ(p.friend_rate, 12.0f);
  ASSERT_EQ(p.bookList.size(), 1u);
  // The unknown member inside the entry is skipped as well, and the absent isNew and cnt become
  // false and 0.
  EXPECT_EQ(p.bookList[0], (BookClass{3, false, 0}));
  PlayerData expected;
  expected.total_tap_game = 5;
  expected.friend_rate = 12.0f;
  expected.bookList = p.bookList;
  EXPECT_EQ(p, expected);
  EXPECT_EQ(PlayerData::FromJson("{}"), PlayerData());
}

TEST(PlayerDataJson, RejectsTextThatIsNotAValidRecord) {
  // The numeric limits are those of the field, not of JSON: 4294967296 is 2^32 and 1e60 fits a
  // double but not a float. A bad charId throws, unlike a bad book id, which is only dropped.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "hello"},
      {"truncated JSON", std::string(kSampleJson).substr(0, 40)},
      {"not an object", "[1,2,3]"},
      {"int as text", R"({"charId":"7"})"},
      {"int as fraction", R"({"total_tap_game":1.5})"},
      {"int beyond 32 bits", R"({"total_tap_game":4294967296})"},
      {"float as bool", R"({"friend_rate":true})"},
      {"float beyond 32 bits", R"({"friend_rate":1e60})"},
      {"null member", R"({"configSe":null})"},
      {"list as object", R"({"storyList":{}})"},
      {"list element of wrong type", R"({"storyList":[1,"2"]})"},
      {"book entry not an object", R"({"bookList":[1]})"},
      {"book flag as number", R"({"bookList":[{"id":1,"isNew":1,"cnt":1}]})"},
      {"charId 0", R"({"charId":0})"},
      {"charId 19", R"({"charId":19})"},
  };
  for (const auto& [name, text] : cases) {
    EXPECT_THROW(PlayerData::FromJson(text), std::runtime_error) << name;
  }
  for (int id : {1, 18}) {
    EXPECT_EQ(PlayerData::FromJson("{\"charId\":" + std::to_string(id) + "}").charId, id);
  }
}

TEST(PlayerDataJson, RefusesToWriteAFloatThatWouldNotReadBack) {
  PlayerData p;
  p.friend_rate = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(p.ToJson(), std::runtime_error);
  // A valid friend_rate again leaves hunger_rate as the sole cause of the second throw.
  p.friend_rate = 1.0f;
  p.hunger_rate = std::numeric_limits<float>::infinity();
  EXPECT_THROW(p.ToJson(), std::runtime_error);
}

}  // namespace
}  // namespace kelbo

namespace kelbo {
namespace {

// Values the game never writes are mended on reading, each with a log line,
// rather than crashing a screen later or silently vanishing.
TEST(PlayerDataJson, MendsValuesTheGameNeverWritesAndSaysSo) {
  struct Case {
    const char* what;
    const char* text;
    float friendRate, hungerRate;
    std::vector<int> bookIds;
    const char* logged;
  };
  const Case cases[] = {
      {"rates above 100 and below 0", R"({"friend_rate":250.5,"hunger_rate":-3})", 100.f, 0.f, {}, "clamped"},
      {"book id 0 and 19",
       R"({"bookList":[{"id":0,"isNew":true,"cnt":1},{"id":4,"isNew":true,"cnt":2},{"id":19,"isNew":true,"cnt":1}]})",
       50.f, 0.f, {4}, "out of 1..18"},
      {"the same id twice keeps the first",
       R"({"bookList":[{"id":4,"isNew":true,"cnt":2},{"id":4,"isNew":false,"cnt":9}]})", 50.f, 0.f, {4},
       "seen before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a line logged by an earlier case could satisfy the Contains check below.
    Log::Clear();
    const PlayerData p = PlayerData::FromJson(c.text);
    EXPECT_FLOAT_EQ(p.friend_rate, c.friendRate);
    EXPECT_FLOAT_EQ(p.hunger_rate, c.hungerRate);
    std::vector<int> ids;
    for (const BookClass& b : p.bookList) ids.push_back(b.id);
    EXPECT_EQ(ids, c.bookIds);
    // For the duplicate id this tells which entry won: the first has cnt 2, the second 9.
    if (!p.bookList.empty()) EXPECT_EQ(p.bookList[0].cnt, 2);
    EXPECT_TRUE(Log::Contains(c.logged));
  }
}

TEST(Counters, SumsStopAtTheLargest32BitValue) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int a, b, c, sum;
  };
  // kMax - 5 + 3 + 3 would be one past the limit and stops at kMax, 2 + 3 lands on it exactly, and
  // kMax - 6 + 2 + 3 must still give kMax - 1, so the cap does not bite early.
  const Case cases[] = {
      {kMax, 1, 0, kMax}, {kMax - 5, 3, 3, kMax}, {kMax - 5, 2, 3, kMax}, {kMax - 6, 2, 3, kMax - 1}, {40, 1, 2, 43},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b, c.c), c.sum) << c.a << "+" << c.b << "+" << c.c;
}

}  // namespace
}  // namespace kelbo
