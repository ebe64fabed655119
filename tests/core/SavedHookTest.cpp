// The hook told after each save that reached its file (the browser build
// copies the files to lasting storage from it), and never after one that failed.
#include "core/CoreTestWorld.h"

namespace kelbo {
namespace {

int g_saved = 0;
void CountSaved() { ++g_saved; }

class SavedHookTest : public test::CoreWorld {
 protected:
  void SetUp() override {
    CoreWorld::SetUp();
    g_saved = 0;
    Storage::SetSavedHook(CountSaved);
    DataBank::Open().Store("player1", std::make_shared<PlayerData>());
  }
};

TEST_F(SavedHookTest, EachSaveThatLandsIsToldOnceAndOnlyAfterTheFileIsThere) {
  Storage::SetSavedHook([] {
    ++g_saved;
    EXPECT_FALSE(test::ReadAll(Storage::PersistentDataPath() + "/SaveData/player1.dat").empty());
  });
  DataBank::Open().Save("player1");
  DataBank::Open().Save("player1");
  EXPECT_EQ(g_saved, 2);
  EXPECT_FALSE(DataBank::Open().Save("nothing-there"));
  EXPECT_EQ(g_saved, 2);
}

TEST_F(SavedHookTest, AFailedSaveIsNotToldAndResetDropsTheHook) {
  test::WriteAll(dir + "/SaveData", "in the way");
  EXPECT_THROW(DataBank::Open().Save("player1"), std::runtime_error);
  EXPECT_EQ(g_saved, 0);
  Storage::Reset();
  Storage::SetPersistentDataPath(dir + "/other");
  DataBank::ResetForTests();
  DataBank::Open().Store("player1", std::make_shared<PlayerData>());
  DataBank::Open().Save("player1");
  EXPECT_EQ(g_saved, 0);
}

}  // namespace
}  // namespace kelbo
