/*
 * Checks loadData, which puts the player's record into the bank and returns true when it came from
 * a file, false when a new one was made and written. The tests compare the return value, App's
 * record, the file and the log, which have to tell the same story. A failure comes out as an
 * exception and must leave no record behind. Resetting the bank stands for a new run of the
 * program, since it empties memory but leaves the files.
 */
#include <gtest/gtest.h>

#include "core/SaveFault.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BtnLoadData.h"
#include "core/CoreTestWorld.h"

namespace kelbo {
namespace {

using test::DecryptText;
using test::kNewGameJson;
using test::ReadAll;
using test::SampleRecord;

class BtnLoadDataTest : public test::CoreWorld {
 protected:
  // Comparing the whole list also catches extra lines and a changed order, which a search for one
  // text would miss.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> out;
    for (const auto& l : Log::Lines()) out.push_back(l.text);
    return out;
  }
  BtnLoadData btn;
};

TEST_F(BtnLoadDataTest, FirstLaunchMakesAndWritesANewRecord) {
  EXPECT_FALSE(btn.loadData());

  PlayerData* current = App::getPlayerData();
  ASSERT_NE(current, nullptr);
  // The button and the bank share one new object.
  EXPECT_EQ(current, btn.playerData.get());
  EXPECT_EQ(*current, PlayerData());
  EXPECT_TRUE(current->storyList.empty());
  EXPECT_TRUE(current->bookList.empty());
  EXPECT_EQ(DecryptText(ReadAll(PlayerFile())), kNewGameJson);

  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "save path of bank is " + dir + "/SaveData",
                            "新規データを作成しました:id=1",
                            std::string("PlayerData ") + kNewGameJson,
                        }));
}

TEST_F(BtnLoadDataTest, SecondLaunchReadsTheLastSave) {
  btn.loadData();
  PlayerData* p = App::getPlayerData();
  p->charId = 7;
  p->storyList = {2, 1, 2};
  p->bookList = {BookClass{1, true, 1}, BookClass{7, true, 1}};
  App::saveData();
  // A copy by value, so the comparison below does not depend on the old object after the bank is
  // reset.
  const PlayerData saved = *p;
  const std::string fileBefore = ReadAll(PlayerFile());

  DataBank::ResetForTests();  // a new run of the program
  Log::Clear();
  BtnLoadData again;
  EXPECT_TRUE(again.loadData());

  EXPECT_EQ(*App::getPlayerData(), saved);
  // The button's own pointer is set when a new record is made; after a load it stays null.
  EXPECT_EQ(again.playerData, nullptr);
  EXPECT_EQ(ReadAll(PlayerFile()), fileBefore);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "save path of bank is " + dir + "/SaveData",
                            "セーブデータを読み込みました",
                            saved.ToString(),
                        }));
}

TEST_F(BtnLoadDataTest, ReturningToTheTitleReplacesTheRecordWithTheFilesOne) {
  btn.loadData();
  PlayerData* before = App::getPlayerData();
  before->total_tap_game = 55;  // changed in memory but never saved

  EXPECT_TRUE(btn.loadData());
  // The record is looked up again because before points to the one that was replaced. The file
  // still holds the 0 from the first call.
  EXPECT_EQ(App::getPlayerData()->total_tap_game, 0);
}

TEST_F(BtnLoadDataTest, AFirstSaveThatFailsLeavesNoRecordSoTheNextPressIsANewGameAgain) {
  // A directory where the temporary file must go makes the write fail.
  SaveFault::Set("create:EIO");
  EXPECT_THROW(btn.loadData(), std::runtime_error);
  EXPECT_EQ(App::getPlayerData(), nullptr);
  SaveFault::Set("");
  Log::Clear();
  // A false here proves that the failed press left no file either: with one in place the call
  // would load it and return true.
  EXPECT_FALSE(btn.loadData());  // a new game, not "loaded"
  EXPECT_TRUE(Log::Contains("新規データを作成しました"));
  EXPECT_FALSE(Log::Contains("セーブデータを読み込みました"));
}

TEST_F(BtnLoadDataTest, TruncatedSaveFailsWithoutMakingOrWritingAnything) {
  DataBank::Open().Store("player1", std::make_shared<PlayerData>(SampleRecord()));
  App::saveData();
  DataBank::ResetForTests();
  std::string bytes = ReadAll(PlayerFile());
  // One byte less breaks the rule that the ciphertext is a multiple of 16 bytes, so decryption has
  // to refuse it.
  bytes.pop_back();
  test::WriteAll(PlayerFile(), bytes);

  EXPECT_THROW(btn.loadData(), std::runtime_error);
  EXPECT_EQ(App::getPlayerData(), nullptr);
  EXPECT_EQ(btn.playerData, nullptr);
  // The damaged file must stay as it was, byte for byte; falling back to a new game would write
  // over the player's save.
  EXPECT_EQ(ReadAll(PlayerFile()), bytes);
  EXPECT_FALSE(Log::Contains("新規データを作成しました"));
}

}  // namespace
}  // namespace kelbo
