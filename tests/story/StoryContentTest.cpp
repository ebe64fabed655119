// The shipped tables: every story the game can start is there, every row has
// the cells its file needs, and every picture a row names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "StoryTestWorld.h"
#include "raising/Word.h"

namespace kelbo {
namespace {

// Loads the game's own tables instead of small test ones: the test's asset folder is searched
// first, but no test here writes to it, so each lookup falls through to the game's assets.
class StoryContent : public test::StoryWorld {
 protected:
  void SetUp() override {
    StoryWorld::SetUp();
    // The loaders are temporaries that are gone after each statement. What Awake() reads stays in
    // static state, which the tests then query through static functions.
    CSVLoaderStory().Awake();
    CSVLoaderStoryMonster().Awake();
    MonsterTextCsv().Awake();
    HelpCsv().Awake();
    TriggerScene().Awake();
    TriggerHuntNum().Awake();
    // A fatal failure in SetUp() makes the framework skip the test body, so no test runs on a
    // table that failed to load.
    ASSERT_FALSE(Log::ContainsError("text table not found"));
  }
  // Relies on ParseCsvInt throwing std::invalid_argument for text that is no number. Another kind
  // of exception is not caught and fails the test.
  static bool IsNumber(const std::string& cell) {
    try {
      ParseCsvInt(cell);
      return true;
    } catch (const std::invalid_argument&) {
      return false;
    }
  }
};

TEST_F(StoryContent, EveryStoryTheGameStartsHasLinesThatCanBeShown) {
  // Seven fixed ids, plus 100 + id for each character of rarity 2 or more. The expected total of
  // 15 means eight such characters, so a change of rarity shows up here and calls for a story to
  // go with it.
  std::vector<int> started{1, 2, 3, 301, 302, 303, 304};
  for (int id = 1; id <= Word::allCharNum; ++id)
    if (Word::charRareList[id] >= 2) started.push_back(100 + id);
  ASSERT_EQ(started.size(), 15u);

  // An unknown command is ignored during play, so a misspelt one would go unnoticed there; this
  // set is what catches it.
  const std::set<std::string> commands{"", "leftIn", "rightIn", "jump", "zoom", "shake"};
  const std::set<std::string> music{"", "bgm", "bgmNone"};
  for (int id : started) {
    SCOPED_TRACE("story " + std::to_string(id));
    // Selects the story whose rows sceneHeight and getSpeakData refer to, so it has to run before
    // either is used. Line numbers then count from 0 within that story.
    CSVLoaderStory::getSceneSpeakList(id);
    EXPECT_GE(CSVLoaderStory::sceneHeight, 2);
    for (int line = 0; line < CSVLoaderStory::sceneHeight; ++line) {
      EXPECT_NE(CSVLoaderStory::getSpeakData(line, 5), "") << "an empty message would end the story at line " << line;
      EXPECT_NE(CSVLoaderStory::getSpeakData(line, 4), "") << "speaker of line " << line;
      EXPECT_TRUE(commands.count(CSVLoaderStory::getSpeakData(line, 6))) << CSVLoaderStory::getSpeakData(line, 6);
      EXPECT_TRUE(music.count(CSVLoaderStory::getSpeakData(line, 7))) << CSVLoaderStory::getSpeakData(line, 7);
    }
  }
}

TEST_F(StoryContent, StoryRowsHaveTenCellsAndNameExistingCharacterPictures) {
  const auto& rows = CSVLoaderStory::csvDatas();
  ASSERT_GT(rows.size(), 1u);
  for (size_t r = 1; r < rows.size(); ++r) {
    SCOPED_TRACE("story.csv row " + std::to_string(r));
    // The highest column is 9, the head-plate flag, hence ten cells. The assertion stops the test
    // before a short row could be indexed past its end.
    ASSERT_GE(rows[r].size(), 10u);
    EXPECT_TRUE(IsNumber(rows[r][1])) << rows[r][1];
    EXPECT_TRUE(Resources::Exists("Images/kelbo/char" + rows[r][3], Resources::Kind::Image)) << rows[r][3];
  }
  EXPECT_FALSE(IsNumber(rows[0][1])) << "the header is never selected";
}

TEST_F(StoryContent, MonsterStoriesUseEveryEffectWithExistingMonsterPictures) {
  const auto& rows = CSVLoaderStoryMonster::csvDatas();
  // Sets drop duplicates, so stories counts distinct ids however many rows each has, and used
  // gathers the staging commands of the whole table.
  std::set<std::string> stories, used;
  for (size_t r = 1; r < rows.size(); ++r) {
    SCOPED_TRACE("monster_story.csv row " + std::to_string(r));
    // Eight cells are enough here because this table ends at the music column, with no memo or
    // head-plate flag.
    ASSERT_GE(rows[r].size(), 8u);
    EXPECT_TRUE(IsNumber(rows[r][1]));
    EXPECT_NE(rows[r][5], "");
    EXPECT_TRUE(Resources::Exists("Images/enemy/mon" + rows[r][3], Resources::Kind::Image)) << rows[r][3];
    stories.insert(rows[r][1]);
    used.insert(rows[r][6]);
  }
  EXPECT_GE(stories.size(), 2u);
  EXPECT_TRUE(stories.count("1")) << "the development button plays monster story 1";
  for (const char* effect : {"upperShow", "show", "hide", "out", "slash", "magic"})
    EXPECT_TRUE(used.count(effect)) << effect;
}

TEST_F(StoryContent, EveryCharacterHasADescription) {
  for (int id = 1; id <= Word::allCharNum; ++id) {
    std::string text = MonsterTextCsv::getCsvTextData(id);
    EXPECT_NE(text, "") << "character " << id;
    // The underscore is the line break marker, so a description without one would be shown as a
    // single line.
    EXPECT_NE(text.find('_'), std::string::npos) << "character " << id << " has no line break";
  }
}

// The typing display drops ASCII double quotes (each costs a silent beat), so
// a shipped text quotes with 「」 instead.
TEST_F(StoryContent, NoShippedTextUsesTheQuoteTheDisplayDrops) {
  // Pairs a table with a name for the failure message and refers to its rows without copying them.
  struct Table {
    const char* name;
    const std::vector<std::vector<std::string>>& rows;
  };
  for (const Table& t : {Table{"story", CSVLoaderStory::csvDatas()}, Table{"monster_story", CSVLoaderStoryMonster::csvDatas()},
                         Table{"help", HelpCsv::csvDatas()}, Table{"monsterText", MonsterTextCsv::csvDatas()}}) {
    ASSERT_GT(t.rows.size(), 1u) << t.name;
    for (size_t r = 1; r < t.rows.size(); ++r)
      for (const std::string& cell : t.rows[r])
        EXPECT_EQ(cell.find('"'), std::string::npos) << t.name << " row " << r << ": " << cell;
  }
}

TEST_F(StoryContent, EveryHelpKeyOfTheLayoutsHasEntries) {
  // These keys are required whether or not a layout mentions them; the scan below adds the rest,
  // and the set keeps a key used by several layouts once.
  std::set<std::string> keys{"kelbo", "collection", "kelbo_info"};
  // Any other key a help button of a layout carries.
  const std::regex helpScene("\"helpScene\"\\s*:\\s*\"([^\"]*)\"");
  // Reads the layouts straight from the source tree, not through the resource roots, so a newly
  // added layout is covered without touching this test.
  for (const auto& f : std::filesystem::directory_iterator(std::string(KELBO_SOURCE_DIR) + "/assets/Scenes")) {
    std::ifstream in(f.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterator refers to text while it runs, so text has to be a named variable. Group 1 is
    // the value between the quotes, and an empty value counts as a key too.
    for (std::sregex_iterator it(text.begin(), text.end(), helpScene), end; it != end; ++it) keys.insert((*it)[1]);
  }
  // Checks the length of each row first, since the loops below read the title and text columns
  // without looking.
  for (int r = 1; r < HelpCsv::getLength(); ++r) ASSERT_GE(HelpCsv::csvDatas()[r].size(), 5u) << "help row " << r;
  for (const auto& key : keys) {
    int entries = 0;
    for (int r = 1; r < HelpCsv::getLength(); ++r)
      if (HelpCsv::getCsvData(r, HelpCsv::sceneIndex) == key) {
        ++entries;
        EXPECT_NE(HelpCsv::getCsvData(r, HelpCsv::titleIndex), "");
        EXPECT_NE(HelpCsv::getCsvData(r, HelpCsv::textIndex), "");
      }
    EXPECT_GE(entries, 3) << "help key " << key;
    EXPECT_LE(entries, 5) << "help key " << key;
  }
}

TEST_F(StoryContent, TriggerTablesHaveAHeaderAndRowsTheLookupsCanRead) {
  ASSERT_GT(TriggerScene::getLength(), 1);
  ASSERT_GT(TriggerHuntNum::getLength(), 1);
  // Skipping the header with begin() + 1 is valid only because the assertions above guarantee more
  // than one row.
  for (const auto& row : std::vector<CsvRow>(TriggerScene::csvDatas().begin() + 1, TriggerScene::csvDatas().end()))
    EXPECT_GE(row.size(), 8u);
  for (const auto& row : std::vector<CsvRow>(TriggerHuntNum::csvDatas().begin() + 1, TriggerHuntNum::csvDatas().end()))
    EXPECT_GE(row.size(), 3u);
  EXPECT_EQ(TriggerScene::getStoryId("KELBO"), 1);
  EXPECT_EQ(TriggerHuntNum::getStoryId(0), 1);
  // The bank holds this same record object, so the lookups see the change at once, with no save or
  // reload.
  record->storyList = {1};
  EXPECT_EQ(TriggerScene::getStoryId("KELBO"), 2) << "story 2's row waits for story 1";
  // With story 1 recorded, no row applies to a count of 0 any more, and the lookup answers 0 for
  // no story.
  EXPECT_EQ(TriggerHuntNum::getStoryId(0), 0);
}

TEST_F(StoryContent, BothOverlaysHoldEveryObjectTheirDirectorsUse) {
  // Clears earlier messages so that an error found below comes from opening these overlays.
  Log::Clear();
  App::PlaySpeak(1);
  E().Step();
  EXPECT_FALSE(Log::ContainsError("story overlay: no object"));
  ASSERT_NE(Talk(), nullptr);
  EXPECT_TRUE(Talk()->isStory);
  EXPECT_EQ(Obj("StoryChar")->sprite->image, "Images/kelbo/char1");
  // The first overlay is closed and a frame run before the second opens, because both have objects
  // such as TextName that are looked up by name alone.
  App::EndSpeak();
  E().Step();

  App::PlaySpeakMonster(1);
  E().Step();
  EXPECT_FALSE(Log::ContainsError("monster story overlay: no object"));
  ASSERT_NE(MonsterTalk(), nullptr);
  EXPECT_TRUE(MonsterTalk()->isStory);
  for (const char* effect : {"effUzu", "EffOut", "EffOut2", "EffSlash", "EffMagic", "EffMagic2", "EffShow1"})
    EXPECT_FALSE(Obj(effect)->activeSelf()) << effect << " starts hidden";
}

}  // namespace
}  // namespace kelbo
