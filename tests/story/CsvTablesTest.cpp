/*
 * Checks the CSV text splitter and cell parsing, then the loaders that turn tables into help
 * texts, story lines and story triggers. Loader tests write a small file, call Awake by hand to
 * read it, and query the result through static methods. The tables are static too, so a loader
 * object can be a temporary and its data stays after it is gone. Trigger lookups also depend on
 * the list of seen stories in the player's record, which the tests replace before asking.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "StoryTestWorld.h"

namespace kelbo {
namespace {

using Rows = std::vector<CsvRow>;

TEST(CsvText, CutsLinesAndCellsByThePlainRules) {
  const struct {
    const char* what;
    std::string text;
    Rows rows;
  } cases[] = {
      {"empty cells count, a final comma gives an empty last cell", "a,,b,", {{"a", "", "b", ""}}},
      {"quotes are ordinary characters", "\"x,y\",z", {{"\"x", "y\"", "z"}}},
      {"blanks are kept", " 7 , a", {{" 7 ", " a"}}},
      {"a final line break adds no row", "a\nb\n", {{"a"}, {"b"}}},
      {"LF, CR and CRLF all end a line", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"an empty line is a row of one empty cell", "a\n\nb", {{"a"}, {""}, {"b"}}},
      {"empty lines at the end count except the last break", "a\r\n\r\n", {{"a"}, {""}}},
      {"a lone line break is one empty row", "\n", {{""}}},
      {"no text, no rows", "", {}},
      {"a byte order mark is not part of the first cell", "\xEF\xBB\xBF" "1,x", {{"1", "x"}}},
  };
  // The comparison covers both the number of rows and the number of cells, so a stray empty row or
  // cell fails the case.
  for (const auto& c : cases) EXPECT_EQ(SplitCsvText(c.text), c.rows) << c.what;
}

// Matching compares text with the number's plain decimal form, so "07" is not 7 although it has
// the same value. Parsing is just as strict about blanks and trailing characters.
TEST(CsvText, NumericKeysMatchOnlyTheExactDecimalForm) {
  EXPECT_TRUE(CsvCellIs("7", 7));
  EXPECT_TRUE(CsvCellIs("-3", -3));
  for (const char* cell : {"07", " 7", "7 ", "+7", "7.0", ""}) EXPECT_FALSE(CsvCellIs(cell, 7)) << '"' << cell << '"';

  EXPECT_EQ(ParseCsvInt("12"), 12);
  EXPECT_EQ(ParseCsvInt("-4"), -4);
  // 99999999999 is all digits but exceeds a 32-bit int; it must throw the same exception type as
  // malformed text, not wrap round or raise out_of_range.
  for (const char* bad : {"", "1.5", "abc", " 3", "3 ", "99999999999", "1e3"})
    EXPECT_THROW(ParseCsvInt(bad), std::invalid_argument) << '"' << bad << '"';
}

class CsvLoaders : public test::StoryWorld {};

TEST_F(CsvLoaders, ReadOnceCountingEveryRowAndKeepTheTableOnASecondCreation) {
  WriteAsset("Csv/help.csv", "id,scene,img,title,text\n1,kelbo,0,T1,M1\r\n2,other,0,T2,M2\n");
  HelpCsv first;
  first.Awake();
  EXPECT_EQ(HelpCsv::getLength(), 3) << "the header is a row";
  EXPECT_EQ(HelpCsv::getCsvData(2, HelpCsv::titleIndex), "T2");
  EXPECT_EQ(HelpCsv::getCsvData(3, 0), "") << "row index equal to the row count";
  EXPECT_EQ(HelpCsv::getCsvData(-1, 0), "");
  EXPECT_EQ(first.csvName, "help");
  EXPECT_NE(first.csvFile.find("T1,M1"), std::string::npos);

  // Had the second creation read this file, the length would be 2 and the text lookup below would
  // not find M1.
  WriteAsset("Csv/help.csv", "id,scene,img,title,text\nchanged\n");
  HelpCsv second;
  second.Awake();
  EXPECT_EQ(HelpCsv::getLength(), 3);
  EXPECT_EQ(HelpCsv::getCsvData(1, HelpCsv::textIndex), "M1");
}

TEST_F(CsvLoaders, MissingAssetLogsAnErrorAndLeavesTheTableEmpty) {
  BaseCsv loader;
  loader.LoadCsv("no_such_table");
  EXPECT_TRUE(Log::ContainsError("Csv/no_such_table"));
  // A failed load leaves a table that can still be queried: text reads give an empty string and
  // number reads give 0.
  EXPECT_EQ(BaseCsv::getItemLength(), 0);
  EXPECT_EQ(BaseCsv::getCsvData(0, 0), "");
  EXPECT_EQ(BaseCsv::getCsvIntData(0, 0), 0);

  BaseCsv unnamed;  // the default empty name reads nothing and says nothing
  Log::Clear();
  unnamed.Awake();
  EXPECT_TRUE(Log::Lines().empty());

  // Nothing was read, so a later creation with the file present reads it.
  WriteAsset("Csv/no_such_table.csv", "5\n");
  loader.LoadCsv("no_such_table");
  EXPECT_EQ(BaseCsv::getCsvIntData(0, 0), 5);
}

TEST_F(CsvLoaders, BaseCsvNumbersEmptyCellsAndFaults) {
  WriteAsset("Csv/nums.csv", "12,,x\n");
  BaseCsv loader;
  loader.csvName = "nums";
  loader.Awake();
  EXPECT_EQ(BaseCsv::getCsvIntData(0, 0), 12);
  EXPECT_EQ(BaseCsv::getCsvIntData(0, 1), 0) << "an empty cell";
  EXPECT_EQ(BaseCsv::getCsvIntData(4, 0), 0) << "no such row";
  // Only empty cells and absent rows fall back to 0. Text such as "x" throws, so a typing error in
  // a table is not taken for a zero.
  EXPECT_THROW(BaseCsv::getCsvIntData(0, 2), std::invalid_argument);
  // The row "12,,x" has cells 0 to 2, so column 3 is the first one past its end. An absent row is
  // tolerated, a short one is not.
  EXPECT_THROW(BaseCsv::getCsvData(0, 3), std::out_of_range) << "a row shorter than the column read";
}

TEST_F(CsvLoaders, StorySelectionTakesOnlyExactIdsInFileOrder) {
  // Two stories interleaved, ids that only look like 7, and an empty line.
  WriteAsset("Csv/story.csv", "id,scene,bg,char,name,mes,anim,bgm,memo,hideHead\n"
                              "1,7,0,1,a,m,,,,\n"
                              "2,70,0,1,b,m,,,,\n"
                              "3,07,0,1,c,m,,,,\n"
                              "\n"
                              "4, 7,0,1,d,m,,,,\n"
                              "5,7,0,1,e,m,,,,\n"
                              "6,70,0,1,f,m,,,,\n");
  CSVLoaderStory loader;
  loader.Awake();
  // The header, six story lines and the empty line make 8; rows are counted before any selection.
  EXPECT_EQ(CSVLoaderStory::height, 8);

  const int nameCol = 4;
  CSVLoaderStory::getSceneSpeakList(7);
  // Of the scene cells 7, 70, 07, " 7" and the rest, just the first and fifth story lines hold
  // exactly "7", which gives a and e in file order.
  ASSERT_EQ(CSVLoaderStory::sceneHeight, 2);
  EXPECT_EQ(CSVLoaderStory::getSpeakData(0, nameCol), "a");
  EXPECT_EQ(CSVLoaderStory::getSpeakData(1, nameCol), "e");
  EXPECT_EQ(CSVLoaderStory::getSpeakData(2, nameCol), "") << "line equal to the selection's length";

  CSVLoaderStory::getSceneSpeakList(70);  // replaces the selection
  ASSERT_EQ(CSVLoaderStory::sceneHeight, 2);
  EXPECT_EQ(CSVLoaderStory::getSpeakData(0, nameCol), "b");
  EXPECT_EQ(CSVLoaderStory::getSpeakData(1, nameCol), "f");

  // 3 occurs in the id column but not as an exact scene value, so nothing is selected. The earlier
  // selection for 70 must be cleared as well, or its lines would still be readable.
  CSVLoaderStory::getSceneSpeakList(3);
  EXPECT_EQ(CSVLoaderStory::sceneHeight, 0);
  EXPECT_EQ(CSVLoaderStory::getSpeakData(0, nameCol), "");
}

TEST_F(CsvLoaders, MonsterStorySelectionIsItsOwn) {
  WriteStories({{1, "1", "story", "m", "", "", ""}});
  // Both tables have a story 1 with different names, and here a row of story 2 comes first.
  // Sharing one selection, or taking the first row regardless of its id, would give the wrong
  // name.
  WriteMonsterStories({{2, "1", "x", "m", "", "", ""}, {1, "2", "mon", "m", "", "", ""}});
  CSVLoaderStory().Awake();
  CSVLoaderStoryMonster().Awake();
  CSVLoaderStory::getSceneSpeakList(1);
  CSVLoaderStoryMonster::getSceneSpeakList(1);
  EXPECT_EQ(CSVLoaderStory::getSpeakData(0, 4), "story");
  EXPECT_EQ(CSVLoaderStoryMonster::getSpeakData(0, 4), "mon");
  EXPECT_EQ(CSVLoaderStoryMonster::sceneHeight, 1);
}

TEST_F(CsvLoaders, DescriptionIsTheFirstRowOfTheId) {
  WriteAsset("Csv/monsterText.csv", "id,text\n3,first_line\n\n3,second\n4,x");
  MonsterTextCsv().Awake();
  // The header, two rows of id 3, the empty line and the last row make 5; the final row counts
  // although no line break follows it.
  EXPECT_EQ(MonsterTextCsv::itemLength, 5);
  EXPECT_EQ(MonsterTextCsv::getCsvTextData(3), "first_line") << "the marker is left for the screen";
  EXPECT_EQ(MonsterTextCsv::getCsvTextData(4), "x");
  EXPECT_EQ(MonsterTextCsv::getCsvTextData(5), "");
}

TEST_F(CsvLoaders, SceneTriggerGivesTheFirstUnseenStoryWhoseConditionIsSeen) {
  WriteAsset("Csv/triggerScene.csv",
             "id,storyId,scene,s1,s2,s3,s4,trigger\n"
             "1,11,KELBO,,,,,\n"
             "2,12,KELBO,,,,,\n"
             "3,13,MENU,,,,,5\n"
             "4,,MENU,,,,,\n"
             "5,14,MENU,,,,,\n");
  TriggerScene().Awake();
  EXPECT_EQ(TriggerScene::getLength(), 6);
  // With nothing seen, MENU skips story 13, which waits for story 5, and the row without a story,
  // and so reaches 14. Once 5 is seen, 13 comes first in the file and wins. The scene name is
  // matched with its case, so "kelbo" finds nothing.
  const struct {
    std::vector<int> seen;
    const char* scene;
    int story;
  } cases[] = {
      {{}, "KELBO", 11},    {{11}, "KELBO", 12},   {{11, 12}, "KELBO", 0},
      {{}, "MENU", 14},     {{5}, "MENU", 13},     {{5, 13}, "MENU", 14},
      {{5, 13, 14}, "MENU", 0}, {{}, "kelbo", 0},  {{}, "", 0},
  };
  for (const auto& c : cases) {
    record->storyList = c.seen;
    EXPECT_EQ(TriggerScene::getStoryId(c.scene), c.story) << c.scene << " with " << c.seen.size() << " seen";
  }
}

// Count 10 has two rows. When story 21 has been seen the answer is 0, not 22: the search ends at
// the first matching row even if its story is used up.
TEST_F(CsvLoaders, CountTriggerLooksOnlyAtTheFirstRowOfACount) {
  WriteAsset("Csv/triggerHuntNum.csv", "id,storyId,huntNum\n1,21,10\n2,22,10\n3,23,20\n4,x,30\n");
  TriggerHuntNum().Awake();
  const struct {
    std::vector<int> seen;
    int count;
    int story;
  } cases[] = {{{}, 10, 21}, {{21}, 10, 0}, {{}, 20, 23}, {{23}, 20, 0}, {{}, 40, 0}, {{}, 1, 0}};
  for (const auto& c : cases) {
    record->storyList = c.seen;
    EXPECT_EQ(TriggerHuntNum::getStoryId(c.count), c.story) << "count " << c.count;
  }
  EXPECT_THROW(TriggerHuntNum::getStoryId(30), std::invalid_argument) << "a story cell that is not a number";
}

TEST_F(CsvLoaders, HeaderOnlyTriggerTablesStartNothing) {
  WriteAsset("Csv/triggerScene.csv", "id,storyId,scene,s1,s2,s3,s4,trigger\n");
  WriteAsset("Csv/triggerHuntNum.csv", "id,storyId,huntNum\n");
  TriggerScene().Awake();
  TriggerHuntNum().Awake();
  EXPECT_EQ(TriggerScene::getLength(), 1);
  EXPECT_EQ(TriggerScene::getStoryId("KELBO"), 0);
  // 0 is asked for because the header's "huntNum" cell is not a number; it must not be read as a
  // count of 0 and matched.
  EXPECT_EQ(TriggerHuntNum::getStoryId(0), 0);
}

}  // namespace
}  // namespace kelbo
