// The hook told after each write to the save folder that reached the disk
// (the browser build copies the folder to lasting storage from it), and never
// for one that failed.
#include <vector>

#include "core/CoreTestWorld.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_seen;  // the save file as each call found it
void RecordSaved() { g_seen.push_back(test::ReadAll(Storage::PersistentDataPath() + "/SaveData/player1.dat")); }

class SavedHookTest : public test::CoreWorld {
 protected:
  void SetUp() override {
    CoreWorld::SetUp();
    g_seen.clear();
    Storage::SetSavedHook(RecordSaved);
    record = std::make_shared<PlayerData>();
    DataBank::Open().Store("player1", record);
  }
  std::shared_ptr<PlayerData> record;
};

TEST_F(SavedHookTest, EachSaveIsToldOnceItsFileIsCompleteOnDisk) {
  DataBank::Open().Save("player1");
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.back(), test::ReadAll(PlayerFile()));
  const std::string first = g_seen.back();
  const size_t calls = g_seen.size();

  record->total_tap_game = 7;
  DataBank::Open().Save("player1");
  ASSERT_GT(g_seen.size(), calls);
  EXPECT_EQ(g_seen.back(), test::ReadAll(PlayerFile()));
  EXPECT_NE(g_seen.back(), first);
}

TEST_F(SavedHookTest, AFailedSaveIsNotToldAndResetDropsTheHook) {
  test::WriteAll(dir + "/SaveData", "in the way");
  EXPECT_THROW(DataBank::Open().Save("player1"), std::runtime_error);
  EXPECT_TRUE(g_seen.empty());

  fs::remove(dir + "/SaveData");
  Storage::Reset();
  Storage::SetPersistentDataPath(dir);
  DataBank::Open().Save("player1");
  EXPECT_TRUE(fs::exists(PlayerFile()));
  EXPECT_TRUE(g_seen.empty());
}

}  // namespace
}  // namespace kelbo
