/*
 * Checks the JSON form of PlayerData in both directions, and the saturating sum used for counters.
 * Writing is compared with fixed texts and with the JSON library's own dump, byte for byte.
 * Reading sorts its input into three outcomes: text accepted as it stands, values mended with a
 * log line, and text refused with std::runtime_error. The mending tests read the shared Log, so
 * they clear it before each call whose messages they look for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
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

// The record's text is written directly; it must be, byte for byte, the
// JSON library's compact dump of the same members, whatever the values.
TEST(PlayerDataJson, WritesTheJsonLibrarysCompactDumpOfItsMembers) {
  // Builds the expected text from the members one by one. The comparison is byte for byte, so a
  // member added to the record has to be added here too, at the same place in the order.
  const auto libraryDump = [](const PlayerData& p) {
    SaveJson j = SaveJson::object();
    j["charId"] = p.charId;
    j["generationNum"] = p.generationNum;
    j["total_tap_game"] = p.total_tap_game;
    j["total_tap_chara_life"] = p.total_tap_chara_life;
    j["last_food_tap"] = p.last_food_tap;
    j["tap_current_chara"] = p.tap_current_chara;
    j["l_tap_current_chara"] = p.l_tap_current_chara;
    j["r_tap_current_chara"] = p.r_tap_current_chara;
    j["friend_rate"] = p.friend_rate;
    j["hunger_rate"] = p.hunger_rate;
    // Set before the loop so that an empty list still appears, as []; the loop alone would add no
    // member.
    j["storyList"] = SaveJson::array();
    for (int id : p.storyList) j["storyList"].push_back(id);
    j["bookList"] = SaveJson::array();
    for (const BookClass& b : p.bookList) j["bookList"].push_back(SaveJson{{"id", b.id}, {"isNew", b.isNew}, {"cnt", b.cnt}});
    j["configSe"] = p.configSe;
    j["configBgm"] = p.configBgm;
    return j.dump();
  };
  // The smallest int has no positive counterpart, so a writer that negated a number before
  // printing its digits would overflow on it.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    std::function<void(PlayerData&)> set;
  };
  // These records are only written, never read back, so they may hold values that FromJson would
  // refuse or mend, such as a charId at the int maximum.
  const Case cases[] = {
      {"a new game", [](PlayerData&) {}},
      {"the sample", [](PlayerData& p) { p = SampleRecord(); }},
      {"32-bit extremes and signs",
       [&](PlayerData& p) {
         p.charId = kMax, p.generationNum = kMin, p.total_tap_game = -1, p.total_tap_chara_life = 10;
         p.last_food_tap = 9, p.tap_current_chara = -10, p.l_tap_current_chara = 1000000, p.r_tap_current_chara = kMax;
         p.configSe = kMin, p.configBgm = -99;
         p.storyList = {kMin, -1, 0, kMax};
         p.bookList = {{kMax, false, kMin}, {-3, true, 0}};
       }},
      {"a whole float and a signed zero",
       [](PlayerData& p) { p.friend_rate = 100.0f, p.hunger_rate = -0.0f; }},
      {"the smallest floats", [](PlayerData& p) { p.friend_rate = 1e-45f, p.hunger_rate = 1.17549435e-38f; }},
      {"the largest floats", [](PlayerData& p) { p.friend_rate = 3.4028235e38f, p.hunger_rate = -1e20f; }},
      {"fractions without a short binary form", [](PlayerData& p) { p.friend_rate = 0.1f, p.hunger_rate = 1e-7f; }},
      {"long lists",
       [](PlayerData& p) {
         for (int i = 1; i <= 60; ++i) p.storyList.push_back(i * 37);
         for (int i = 1; i <= 18; ++i) p.bookList.push_back({i, i % 2 == 0, i * 1000});
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from new-game values, so a setter names only what it changes.
    PlayerData p;
    c.set(p);
    EXPECT_EQ(p.ToJson(), libraryDump(p)) << c.what;
  }
}

TEST(PlayerDataJson, ReadsBackEveryFieldAndListOrder) {
  PlayerData back = PlayerData::FromJson(SampleRecord().ToJson());
  EXPECT_EQ(back, SampleRecord());
  EXPECT_EQ(back.storyList, (std::vector<int>{1, 100, 2, 1}));
  ASSERT_EQ(back.bookList.size(), 2u);
  EXPECT_EQ(back.bookList[1].getId(), 7);
  // Exact equality is intended: the short decimal form must lead back to the same float.
  EXPECT_EQ(back.friend_rate, 49.97f);
  EXPECT_EQ(back.hunger_rate, 0.3f);
}

TEST(PlayerDataJson, MissingMembersKeepNewGameValuesAndUnknownOnesAreIgnored) {
  PlayerData p = PlayerData::FromJson(
      R"({"extra":{"a":[1,2]},"total_tap_game":5,"bookList":[{"id":1,"future":1,"cnt":1}],"friend_rate":12})");
  EXPECT_EQ(p.total_tap_game, 5);
  EXPECT_EQ(p.friend_rate, 12.0f);
  ASSERT_EQ(p.bookList.size(), 1u);
  EXPECT_EQ(p.bookList[0], (BookClass{1, false, 1}));
  PlayerData expected;
  expected.total_tap_game = 5;
  expected.friend_rate = 12.0f;
  expected.bookList = p.bookList;
  EXPECT_EQ(p, expected);
  // A default PlayerData has an empty book, so even an empty object does not read back as equal to
  // it: FromJson adds the entry for character 1, marked new with a count of 1.
  PlayerData egg;
  egg.bookList = {{1, true, 1}};  // the current character is always in the book
  EXPECT_EQ(PlayerData::FromJson("{}"), egg);
}

TEST(PlayerDataJson, RejectsTextThatIsNotAValidRecord) {
  // Numbers must not be converted silently: 4294967296 is 2^32 and would wrap to 0 in 32 bits, and
  // 1e60 fits a double but not a float. The charId cases sit just outside the range 1 to 18.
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
  // Both ends of the charId range are themselves valid.
  for (int id : {1, 18}) {
    EXPECT_EQ(PlayerData::FromJson("{\"charId\":" + std::to_string(id) + "}").charId, id);
  }
}

TEST(PlayerDataJson, RefusesToWriteAFloatThatWouldNotReadBack) {
  PlayerData p;
  // JSON has no notation for NaN or infinity, so ToJson throws instead of producing a file that
  // could not be loaded.
  p.friend_rate = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(p.ToJson(), std::runtime_error);
  // Made finite again so that the second exception can come only from hunger_rate.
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
  // One text with the record that reading it must give and a fragment of the message that must be
  // logged. The expected record is written as changes to new-game values.
  struct Case {
    const char* what;
    const char* text;
    std::function<void(PlayerData&)> expect;  // applied to a new game's values
    const char* logged;
  };
  const Case cases[] = {
      {"rates above 100 and below 0", R"({"friend_rate":250.5,"hunger_rate":-3,"bookList":[{"id":1,"cnt":1}]})",
       [](PlayerData& p) {
         // Rates are pulled to the nearer end of 0 to 100: 250.5 becomes 100 and -3 becomes 0. The
         // book holds character 1 already, so no entry is added.
         p.friend_rate = 100.f;
         p.hunger_rate = 0.f;
         p.bookList = {{1, false, 1}};
       },
       "clamped"},
      {"book id 0 and 19",
       R"({"bookList":[{"id":0,"isNew":true,"cnt":1},{"id":1,"isNew":true,"cnt":2},{"id":19,"isNew":true,"cnt":1}]})",
       [](PlayerData& p) { p.bookList = {{1, true, 2}}; }, "out of 1..18"},
      {"the same id twice keeps the largest count and the new mark",
       R"({"charId":4,"bookList":[{"id":4,"isNew":false,"cnt":0},{"id":2,"cnt":3},{"id":4,"isNew":true,"cnt":5},)"
       R"({"id":4,"isNew":false,"cnt":2}]})",
       [](PlayerData& p) {
         // Id 4 occurs with counts 0, 5 and 2, so the merged entry has 5, and one new mark among
         // the three is enough. It keeps the place of the first occurrence, ahead of id 2.
         p.charId = 4;
         p.bookList = {{4, true, 5}, {2, false, 3}};
       },
       "merged"},
      {"negative counters and book counts",
       R"({"generationNum":-2,"total_tap_game":-1,"total_tap_chara_life":-5,"last_food_tap":-6,)"
       R"("tap_current_chara":-7,"l_tap_current_chara":-8,"r_tap_current_chara":-9,)"
       R"("bookList":[{"id":1,"cnt":3},{"id":3,"cnt":-4}]})",
       [](PlayerData& p) {
         // The generation rises to 1, while the other counters rise to 0, which a new game has
         // already, so they need no line here. The count of -4 for id 3 also becomes 0.
         p.generationNum = 1;
         p.bookList = {{1, false, 3}, {3, false, 0}};
       },
       "raised to 0"},
      {"the current character missing from the book",
       R"({"charId":9,"bookList":[{"id":1,"cnt":1}]})",
       [](PlayerData& p) {
         // The missing entry for character 9 goes to the end, marked new with a count of 1, and
         // the existing entry stays as it was.
         p.charId = 9;
         p.bookList = {{1, false, 1}, {9, true, 1}};
       },
       "the current character 9"},
      {"the current character with a count below 1", R"({"charId":2,"bookList":[{"id":2,"cnt":-3}]})",
       [](PlayerData& p) {
         // The current character needs a count of at least 1, so -3 becomes 1 here, where another
         // character's negative count becomes 0.
         p.charId = 2;
         p.bookList = {{2, false, 1}};
       },
       "raised to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that a message from an earlier one cannot satisfy the check.
    Log::Clear();
    PlayerData expected;
    c.expect(expected);
    EXPECT_EQ(PlayerData::FromJson(c.text), expected);
    EXPECT_TRUE(Log::Contains(c.logged));
  }
  // A record as the game writes it needs no mending and says nothing.
  Log::Clear();
  EXPECT_EQ(PlayerData::FromJson(kSampleJson), SampleRecord());
  EXPECT_FALSE(Log::Contains("bookList")) << "mended a sound record";
}

// The parser recurses per level; text nested deeper than a record ever is
// must be refused before it reaches the parser, however long it is.
TEST(PlayerDataJson, RefusesDeepNestingBeforeParsing) {
  // The outer object counts as a level too, so asking for MAX_NESTING lists gives a text one level
  // deeper than MAX_NESTING.
  const auto nested = [](int levels, const std::string& open, const std::string& close) {
    std::string s = "{\"storyList\":";
    for (int i = 0; i < levels; ++i) s += open;
    for (int i = 0; i < levels; ++i) s += close;
    return s + "}";
  };
  for (const std::string& text : {nested(100000, "{\"a\":", "}"), nested(100000, "[", "]"),
                                  nested(PlayerData::MAX_NESTING, "[", "]")}) {
    try {
      PlayerData::FromJson(text);
      ADD_FAILURE() << "read a text nesting " << text.size() / 2 << " levels";
    } catch (const std::runtime_error& e) {
      // The message is checked because the type alone proves little: the nested objects have no
      // innermost value, so a parser would refuse that text as well, but only after descending
      // through it.
      EXPECT_NE(std::string(e.what()).find("nests deeper"), std::string::npos) << e.what();
    }
  }
  // Brackets inside strings are text, not nesting.
  EXPECT_EQ(PlayerData::FromJson("{\"note\":\"" + std::string(5000, '[') + "\\\"{{\",\"charId\":1}").charId, 1);
}

TEST(Counters, SumsStopAtTheLargest32BitValue) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int a, b, c, sum;
  };
  // The cases meet the limit from both sides: kMax - 5 + 3 + 3 would be one too many and stops at
  // kMax, kMax - 5 + 2 + 3 reaches it exactly, and kMax - 6 + 2 + 3 stays one below and must not
  // be rounded up.
  const Case cases[] = {
      {kMax, 1, 0, kMax}, {kMax - 5, 3, 3, kMax}, {kMax - 5, 2, 3, kMax}, {kMax - 6, 2, 3, kMax - 1}, {40, 1, 2, 43},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b, c.c), c.sum) << c.a << "+" << c.b << "+" << c.c;
}

}  // namespace
}  // namespace kelbo
