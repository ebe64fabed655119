// The raising screen against lost stories, huge counters and a failing disk.
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/CoreTestWorld.h"
#include "core/OwedSave.h"
#include "core/SaveFault.h"
#include "engine/Announcer.h"
#include "raising/RaisingWorld.h"
#include "shell/SaveErrorNotice.h"

namespace kelbo {
namespace {

class OwedStories : public test::RaisingWorld {};

// A once-only story whose moment has passed but which the record never saw
// (the game was quit or crashed while it played) plays at the next start.
TEST_F(OwedStories, OneStoryTheRecordShowsAsDueButUnseenPlaysAtTheStart) {
  struct Case {
    const char* what;
    int charId;
    std::vector<int> book;  // ids, each obtained once
    std::vector<int> seen;
    int story;  // 0 = none
  };
  std::vector<int> all;
  for (int id = 1; id <= 18; ++id) all.push_back(id);
  const Case cases[] = {
      {"opening never seen", 1, {1}, {}, 1},
      {"opening seen: nothing owed", 1, {1}, {1}, 0},
      {"the first ghost's story", 18, {1, 3, 18}, {1}, 2},
      {"the completed book's story before the ghost's", 18, all, {1}, 3},
      {"the shown rare character's story", 15, {1, 3, 9, 15}, {1}, 115},
      {"a rare character obtained but not shown owes nothing", 8, {1, 3, 8, 15}, {1}, 0},
      {"a common character has no story", 4, {1, 2, 4}, {1}, 0},
      {"all seen", 18, all, {1, 3, 2, 118}, 0},
      // The completion story took the place of the completing character's own.
      {"a rare character that completed the book", 17, all, {1, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    PlayerData& r = Record();
    r.charId = c.charId;
    r.total_tap_chara_life = 0;
    r.bookList.clear();
    for (int id : c.book) r.bookList.push_back(BookClass{id, true, 1});
    r.storyList = c.seen;
    Open();

    EXPECT_EQ(StoriesStarted(), c.story ? 1 : 0);
    EXPECT_EQ(App::isSpeakActive, c.story != 0);
    if (c.story) EXPECT_EQ(StoryAnim::currentScene, c.story);
    // The opening leads on to the play guide, as after a new game.
    EXPECT_EQ(static_cast<bool>(App::speakCallback), c.story == 1);
    Leave();
  }
}

TEST_F(OwedStories, AfterAnEvolutionItsOwnStoryComesFirstAndNothingElse) {
  PlayerData& r = Record();
  r.charId = 15;
  r.total_tap_chara_life = 600;
  r.bookList = {BookClass{1, true, 1}, BookClass{18, true, 1}, BookClass{15, true, 1}};
  r.storyList = {1};  // the ghost's story is owed as well
  App::afterEvoScene = true;
  Open();
  EXPECT_EQ(StoriesStarted(), 1);
  EXPECT_EQ(StoryAnim::currentScene, 115);
}

// A record saved on the threshold (a crash before the evolution's own save, in
// older versions) starts the evolution, and no story with it: the owed story
// plays when the evolution has brought the screen back.
TEST_F(OwedStories, AnEvolutionDueAtTheStartGoesFirstAndTheOwedStoryAfterIt) {
  PlayerData& r = Record();
  r.charId = 1;
  r.total_tap_chara_life = 50;
  r.storyList = {};
  Open();
  EXPECT_NE(Record().charId, 1);
  EXPECT_EQ(StoriesStarted(), 0);
  EXPECT_FALSE(App::isSpeakActive);
  Engine::Get().RunSeconds(5.0);
  ASSERT_EQ(Engine::Get().ActiveSceneName(), "KELBO");
  EXPECT_EQ(StoriesStarted(), 1);
  EXPECT_TRUE(App::isSpeakActive);
  EXPECT_EQ(StoryAnim::currentScene, 1);
}

int g_writes = 0;

TEST_F(OwedStories, TheThresholdTapAndItsEvolutionAreOneWrite) {
  Record().total_tap_chara_life = 49;
  Open();
  g_writes = 0;
  Storage::SetSavedHook([] { ++g_writes; });
  Press("ButtonL");
  Storage::SetSavedHook(nullptr);
  EXPECT_NE(Record().charId, 1);
  EXPECT_EQ(g_writes, 1);
  DataBank::ResetForTests();
  ASSERT_TRUE(DataBank::Open().Load<PlayerData>(App::PlayerKey()));
  EXPECT_EQ(App::getPlayerData()->total_tap_chara_life, 50);
  EXPECT_NE(App::getPlayerData()->charId, 1);
}

class Counters : public test::RaisingWorld {};

TEST_F(Counters, TapTotalsStopAtTheLargest32BitValueAndSaveThatValue) {
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerData& r = Record();
  r.total_tap_game = kMax - 1;
  r.tap_current_chara = kMax;
  r.l_tap_current_chara = kMax;
  Open();
  Tap("ButtonL", 3);
  EXPECT_EQ(r.total_tap_game, kMax);
  EXPECT_EQ(r.tap_current_chara, kMax);
  EXPECT_EQ(r.l_tap_current_chara, kMax);
  EXPECT_EQ(r.total_tap_chara_life, 3);
  DataBank::ResetForTests();
  ASSERT_TRUE(DataBank::Open().Load<PlayerData>(App::PlayerKey()));
  EXPECT_EQ(App::getPlayerData()->total_tap_game, kMax);
}

// ---------------------------------------------------------------- a failing disk

class DiskFaults : public test::RaisingWorld {
 protected:
  void SetUp() override {
    RaisingWorld::SetUp();
    // The notice lives on the layer that survives scene changes, as the logo scene leaves it.
    GameObject* layer = Engine::Get().CreatePersistentObject("SaveNoticeLayer");
    layer->AddBehaviour(Registry::Get().Create("SaveErrorNotice"));
    layer->AddBehaviour(Registry::Get().Create("OwedSave"));
  }
  bool NoticeShown() { return Shown(SaveErrorNotice::NOTICE_NAME); }
  int SavedTaps() {
    PlayerData p = PlayerData::FromJson(test::DecryptText(test::ReadAll(DataBank::Open().FilePath(App::PlayerKey()))));
    return p.total_tap_game;
  }
};

TEST_F(DiskFaults, TheOldFileStaysTheNoticeShowsOverEveryScreenAndTheNextGoodSaveCatchesUp) {
  for (const char* fault : {"write:ENOSPC", "create:EROFS", "fsync:EIO", "rename:EIO"}) {
    SCOPED_TRACE(fault);
    SaveFault::Set("");
    Open();
    Tap("ButtonL", 2);
    const int before = SavedTaps();
    EXPECT_FALSE(NoticeShown());

    Announcer::Take();
    SaveFault::Set(fault);
    Tap("ButtonL", 3);
    EXPECT_EQ(SavedTaps(), before);  // the old file, untouched
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Text(SaveErrorNotice::NOTICE_NAME), SaveErrorNotice::TEXT);
    // A screen reader hears it once, not at every failed tap.
    EXPECT_EQ(Announcer::Take(), std::vector<std::string>{SaveErrorNotice::TEXT});
    EXPECT_EQ(Record().total_tap_game, before + 3);  // play goes on from memory
    EXPECT_EQ(Text("TextCountNum"), "5");

    // Over another screen too, and taps there still reach its buttons.
    ASSERT_TRUE(Press("ButtonCollect"));
    Engine::Get().RunSeconds(1.0);
    ASSERT_EQ(Engine::Get().ActiveSceneName(), "COLLECTION");
    EXPECT_TRUE(NoticeShown());
    ASSERT_TRUE(Press("ButtonMain"));
    Engine::Get().RunSeconds(1.0);
    ASSERT_EQ(Engine::Get().ActiveSceneName(), "KELBO");

    SaveFault::Set("");
    Tap("ButtonR", 1);
    EXPECT_EQ(SavedTaps(), before + 4);  // the whole record, the lost taps included
    EXPECT_FALSE(NoticeShown());
  }
}

// While a save is owed the record in memory is the newest: the title goes on
// with it, and an idle player's play reaches the file once the disk takes it.
TEST_F(DiskFaults, TheTitleContinuesUnsavedPlayAndAnIdleGameCatchesUp) {
  Open();
  Tap("ButtonL", 2);
  const int before = SavedTaps();
  SaveFault::Set("create:ENOSPC");
  Tap("ButtonL", 10);
  ASSERT_EQ(SavedTaps(), before);

  Engine::Get().LoadScene("TOP");
  Engine::Get().RunSeconds(1.0);
  ASSERT_TRUE(Press("ButtonStart"));
  Engine::Get().RunSeconds(1.5);
  ASSERT_EQ(Engine::Get().ActiveSceneName(), "KELBO");
  EXPECT_EQ(Record().total_tap_game, before + 10);
  EXPECT_TRUE(NoticeShown());

  SaveFault::Set("");
  Engine::Get().RunSeconds(OwedSave::RETRY_SECONDS + 0.5);  // no tap, no event
  EXPECT_EQ(SavedTaps(), before + 10);
  EXPECT_FALSE(NoticeShown());
}

// A real full disk, then a read-only one: a tiny tmpfs as the data folder (needs root to mount).
TEST_F(DiskFaults, AFullOrReadOnlyDiskKeepsTheOldFileAndCatchesUpOnceItCanWriteAgain) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; injected ENOSPC covers this otherwise";
  namespace fs = std::filesystem;
  const std::string mnt = dir + "/full";
  fs::create_directories(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "tmpfs cannot be mounted here";
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{mnt};
  Storage::SetPersistentDataPath(mnt);
  auto record = std::make_shared<PlayerData>(Record());
  DataBank::ResetForTests();
  DataBank::Open().Store(App::PlayerKey(), record);
  ASSERT_TRUE(App::saveData());
  Open();
  Tap("ButtonL", 1);
  const int before = SavedTaps();
  {
    std::ofstream filler(mnt + "/filler", std::ios::binary);
    std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  Tap("ButtonL", 2);
  EXPECT_TRUE(DataBank::Open().LastSaveFailed());
  EXPECT_EQ(SavedTaps(), before);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(test::FileNames(mnt + "/SaveData"), std::vector<std::string>{"player1.dat"});

  fs::remove(mnt + "/filler");
  Tap("ButtonL", 1);
  EXPECT_EQ(SavedTaps(), before + 3);
  EXPECT_FALSE(NoticeShown());

  // A folder that turns read-only (root ignores file modes, not a read-only mount).
  ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  Tap("ButtonR", 2);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(SavedTaps(), before + 3);
  ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT, "size=64k"), 0);
  Tap("ButtonR", 1);
  EXPECT_EQ(SavedTaps(), before + 6);
  EXPECT_FALSE(NoticeShown());
}

}  // namespace
}  // namespace kelbo
