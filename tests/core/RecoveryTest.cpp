// Backups of every save that loads, and the title's way on from a damaged
// save, pressed as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/BtnLoadData.h"
#include "core/CoreTestWorld.h"
#include "core/SaveFault.h"
#include "shell/ShellTestWorld.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

// Backup 1 is the newest and 2 the one before it.
std::string Backup(int n) { return DataBank::Open().BackupPath(App::PlayerKey(), n); }
std::string File() { return DataBank::Open().FilePath(App::PlayerKey()); }

class Backups : public test::CoreWorld {
 protected:
  // Returns the bytes on disk so that a test can compare backups with them byte for byte. A
  // different tap count per call keeps the saves distinguishable.
  std::string SaveTaps(int taps) {
    auto r = std::make_shared<PlayerData>(test::SampleRecord());
    r->total_tap_game = taps;
    DataBank::Open().Store(App::PlayerKey(), r);
    App::saveData();
    return ReadAll(File());
  }
  // Goes through the title's own loader, since loading is what makes the backups. A damaged file
  // makes loadData throw, so no result comes back then.
  bool Start() {
    DataBank::ResetForTests();  // a new run of the game
    return BtnLoadData().loadData();
  }
};

TEST_F(Backups, EachLoadKeepsTheLoadedFileAsTheNewestOfTwo) {
  const std::string a = SaveTaps(1);
  ASSERT_TRUE(Start());
  EXPECT_EQ(ReadAll(Backup(1)), a);
  EXPECT_FALSE(fs::exists(Backup(2)));
  ASSERT_TRUE(Start());  // the same file again pushes nothing out
  EXPECT_FALSE(fs::exists(Backup(2)));

  // Loading b moves a from slot 1 to slot 2; loading c then moves b there and a is gone.
  const std::string b = SaveTaps(2);
  ASSERT_TRUE(Start());
  EXPECT_EQ(ReadAll(Backup(1)), b);
  EXPECT_EQ(ReadAll(Backup(2)), a);
  const std::string c = SaveTaps(3);
  ASSERT_TRUE(Start());
  EXPECT_EQ(ReadAll(Backup(1)), c);
  EXPECT_EQ(ReadAll(Backup(2)), b);  // the oldest is dropped

  // A file that does not load never becomes a backup.
  std::string damaged = c;
  // One missing byte is enough to make the load throw. The checks after it cover both backups and
  // the damaged save itself, which all have to stay as they were.
  damaged.pop_back();
  WriteAll(File(), damaged);
  EXPECT_THROW(Start(), std::runtime_error);
  EXPECT_EQ(ReadAll(Backup(1)), c);
  EXPECT_EQ(ReadAll(Backup(2)), b);
  EXPECT_EQ(ReadAll(File()), damaged);
}

// A new game started after damage holds less play than the backups: its
// starts must not rotate the most played backup out.
TEST_F(Backups, ANewGameAfterDamageNeverPushesOutTheBackupWithTheMostPlay) {
  const std::string played = SaveTaps(321);
  ASSERT_TRUE(Start());
  SaveTaps(300);  // an older backup would already be gone; this one has less play
  ASSERT_TRUE(Start());
  ASSERT_EQ(ReadAll(Backup(2)), played);
  for (int taps : {0, 5, 9}) {  // the new game, started again and again
    SCOPED_TRACE(taps);
    const std::string fresh = SaveTaps(taps);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadAll(Backup(1)), fresh);
    const std::string older = ReadAll(Backup(2));
    EXPECT_GE(PlayerData::FromJson(test::DecryptText(older)).total_tap_game, 300);
  }
  EXPECT_TRUE(ReadAll(Backup(1)) == played || ReadAll(Backup(2)) == played);
  // Once the new game holds more play, rotation is as usual again.
  const std::string more = SaveTaps(400);
  ASSERT_TRUE(Start());
  EXPECT_EQ(ReadAll(Backup(1)), more);
  EXPECT_EQ(PlayerData::FromJson(test::DecryptText(ReadAll(Backup(2)))).total_tap_game, 9);
}

TEST_F(Backups, MendedValuesAreBackedUpAsTheFileHeldThem) {
  WriteAll(File(), test::EncryptText(R"({"charId":2,"bookList":[{"id":40,"isNew":true,"cnt":1}]})"));
  const std::string original = ReadAll(File());
  ASSERT_TRUE(Start());
  EXPECT_EQ(App::getPlayerData()->bookList, (std::vector<BookClass>{{2, true, 1}}));
  EXPECT_EQ(ReadAll(Backup(1)), original);  // nothing is lost for good
}

// ---------------------------------------------------------------- the title

class TitleRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewShellWorld();
    Engine::Get().RunSeconds(0.1);
  }
  void TearDown() override {
    DataBank::Open().Clear();
    Storage::Reset();
  }
  // A save of `taps` taps that has loaded once, so it is the newest backup.
  void SaveLoadedOnce(int taps) {
    auto r = std::make_shared<PlayerData>(test::SampleRecord());
    r->storyList = {1, 107};
    r->total_tap_game = taps;
    DataBank::Open().Store(App::PlayerKey(), r);
    App::saveData();
    DataBank::ResetForTests();
    BtnLoadData().loadData();
    DataBank::ResetForTests();
  }
  std::string Damage() {
    std::string bytes = ReadAll(File());
    bytes.resize(bytes.size() - 3);
    WriteAll(File(), bytes);
    return bytes;
  }
  void Title() {
    Engine::Get().LoadScene("TOP");
    Engine::Get().RunSeconds(0.1);
  }
  GameObject& Obj(const std::string& name) {
    GameObject* o = Engine::Get().Find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  bool Shown(const std::string& name) { return Obj(name).ActiveInHierarchy(); }
  bool Press(const std::string& name) { return test::Press(&Obj(name)); }
  std::string Scene() { return Engine::Get().ActiveSceneName(); }
  void Settle() { Engine::Get().RunSeconds(1.5); }
};

TEST_F(TitleRecovery, ADamagedSaveOffersTheBackupWhichMovesTheDamageAsideAndPlaysOn) {
  SaveLoadedOnce(321);
  const std::string damaged = Damage();
  Title();
  ASSERT_TRUE(Press("ButtonStart"));
  Settle();
  EXPECT_EQ(Scene(), "TOP");
  EXPECT_TRUE(Shown("TextLoadError"));
  EXPECT_EQ(Obj("TextLoadErrorMes").Text(), BtnLoadData::TEXT_CANNOT_READ);
  EXPECT_TRUE(Shown("ButtonRestore"));
  EXPECT_TRUE(Shown("ButtonNewGame"));
  EXPECT_FALSE(Shown("ButtonStart"));  // pressing it would only fail again
  EXPECT_EQ(ReadAll(File()), damaged);

  ASSERT_TRUE(Press("ButtonRestore"));
  Settle();
  EXPECT_EQ(Scene(), "KELBO");
  ASSERT_NE(App::getPlayerData(), nullptr);
  EXPECT_EQ(App::getPlayerData()->total_tap_game, 321);
  // Reads the file as well, because the player in memory could be right while the disk still held
  // the damage.
  EXPECT_EQ(PlayerData::FromJson(test::DecryptText(ReadAll(File()))).total_tap_game, 321);
  EXPECT_EQ(ReadAll(File() + ".damaged1"), damaged);
}

TEST_F(TitleRecovery, WithoutABackupOnlyANewGameIsOfferedAndOnlyAfterAConfirmation) {
  // Nothing has been loaded in this world, so there is no backup and ButtonRestore has nothing to
  // offer.
  WriteAll(File(), "not a save at all");
  Title();
  ASSERT_TRUE(Press("ButtonStart"));
  EXPECT_FALSE(Shown("ButtonRestore"));
  ASSERT_TRUE(Shown("ButtonNewGame"));

  ASSERT_TRUE(Press("ButtonNewGame"));
  EXPECT_TRUE(Shown("NewGameConfirm"));
  ASSERT_TRUE(Press("ButtonNewGameCancel"));
  EXPECT_FALSE(Shown("NewGameConfirm"));
  EXPECT_TRUE(Shown("ButtonNewGame"));
  // Neither asking for a new game nor cancelling it may touch the file; it is moved aside only
  // after ButtonNewGameOk.
  EXPECT_EQ(ReadAll(File()), "not a save at all");

  ASSERT_TRUE(Press("ButtonNewGame"));
  ASSERT_TRUE(Press("ButtonNewGameOk"));
  Settle();
  EXPECT_EQ(Scene(), "KELBO");
  EXPECT_EQ(ReadAll(File() + ".damaged1"), "not a save at all");
  // A new game in full: the egg in the book, on disk, and the opening story.
  PlayerData onDisk = PlayerData::FromJson(test::DecryptText(ReadAll(File())));
  EXPECT_EQ(onDisk.bookList, (std::vector<BookClass>{BookClass{1, true, 1}}));
  EXPECT_TRUE(App::isSpeakActive);
}

// A restore or new game that cannot be written keeps the recovery choices and
// rotates no backup out; the next try works once the disk does.
TEST_F(TitleRecovery, AFailedRestoreKeepsTheChoicesAndTheBackup) {
  SaveLoadedOnce(321);
  const std::string damaged = Damage();
  const std::string backup = ReadAll(Backup(1));
  Title();
  ASSERT_TRUE(Press("ButtonStart"));
  for (const char* fault : {"create:ENOSPC", "link:EIO"}) {
    SCOPED_TRACE(fault);
    SaveFault::Set(fault);
    ASSERT_TRUE(Press("ButtonRestore"));
    Settle();
    EXPECT_EQ(Scene(), "TOP");
    EXPECT_EQ(Obj("TextLoadErrorMes").Text(), BtnLoadData::TEXT_CANNOT_WRITE);
    EXPECT_TRUE(Shown("ButtonRestore"));
    EXPECT_TRUE(Shown("ButtonNewGame"));
    EXPECT_FALSE(Shown("ButtonStart"));
    EXPECT_EQ(ReadAll(File()), damaged);
    EXPECT_EQ(ReadAll(Backup(1)), backup);
  }
  SaveFault::Set("");
  ASSERT_TRUE(Press("ButtonRestore"));
  Settle();
  EXPECT_EQ(Scene(), "KELBO");
  EXPECT_EQ(App::getPlayerData()->total_tap_game, 321);
}

// No save beside a backup or a damaged file moved aside is what a crash during
// a restore or a new game leaves: the title offers the way on, never a silent
// new game.
TEST_F(TitleRecovery, AMissingSaveBesideItsBackupsOffersTheRestore) {
  struct Case {
    const char* what;
    bool backup, aside;
  };
  for (const Case& c : {Case{"a backup", true, false}, Case{"a damaged file aside", false, true},
                        Case{"both", true, true}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    SaveLoadedOnce(321);
    if (c.aside) fs::copy_file(File(), File() + ".damaged1");
    if (!c.backup) {
      fs::remove(Backup(1));
      fs::remove(Backup(2));
    }
    fs::remove(File());
    Title();
    ASSERT_TRUE(Press("ButtonStart"));
    Settle();
    EXPECT_EQ(Scene(), "TOP");
    EXPECT_EQ(App::getPlayerData(), nullptr);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(Obj("TextLoadErrorMes").Text(), BtnLoadData::TEXT_MISSING);
    EXPECT_EQ(Shown("ButtonRestore"), c.backup);
    ASSERT_TRUE(Shown("ButtonNewGame"));
    if (c.backup) {
      ASSERT_TRUE(Press("ButtonRestore"));
      Settle();
      EXPECT_EQ(Scene(), "KELBO");
      EXPECT_EQ(App::getPlayerData()->total_tap_game, 321);
    } else {
      ASSERT_TRUE(Press("ButtonNewGame"));
      ASSERT_TRUE(Press("ButtonNewGameCancel"));
      EXPECT_EQ(Obj("TextLoadErrorMes").Text(), BtnLoadData::TEXT_MISSING);
      ASSERT_TRUE(Press("ButtonNewGame"));
      ASSERT_TRUE(Press("ButtonNewGameOk"));
      Settle();
      EXPECT_EQ(Scene(), "KELBO");
      EXPECT_EQ(App::getPlayerData()->total_tap_game, 0);
    }
  }
}

TEST_F(TitleRecovery, ANewGameThatCannotBeWrittenSaysSoAndStaysUnsaved) {
  // There is no save yet, so ButtonStart has to write a new game, and creating its file fails as
  // on a read-only disk.
  SaveFault::Set("create:EROFS");
  Title();
  ASSERT_TRUE(Press("ButtonStart"));
  Settle();
  EXPECT_EQ(Scene(), "TOP");
  EXPECT_TRUE(Shown("TextLoadError"));
  EXPECT_EQ(Obj("TextLoadErrorMes").Text(), BtnLoadData::TEXT_CANNOT_WRITE);
  EXPECT_FALSE(Shown("ButtonNewGame"));  // nothing is damaged
  // The record that could not be written must not stay behind as the current player, or the game
  // would look started.
  EXPECT_EQ(App::getPlayerData(), nullptr);
  EXPECT_FALSE(fs::exists(File()));

  // With the fault lifted the same button works in the same run, so the failed attempt must leave
  // nothing that blocks a retry.
  SaveFault::Set("");
  ASSERT_TRUE(Press("ButtonStart"));
  Settle();
  EXPECT_EQ(Scene(), "KELBO");
  EXPECT_TRUE(fs::exists(File()));
}

}  // namespace
}  // namespace kelbo
