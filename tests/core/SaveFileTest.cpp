// Reading and writing the save folder against what the outside world can put
// there: pipes, links, huge files, foreign temp files, failing disks, a second
// copy of the game.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreTestWorld.h"
#include "core/SaveFault.h"
#include "core/SaveFile.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;
using test::DecryptText;
using test::FileNames;
using test::ReadAll;
using test::SampleRecord;
using test::WriteAll;

class SaveFileTest : public test::BankWorld {};

TEST_F(SaveFileTest, AnythingButAReadableRegularFileOfAtMostOneMebibyteIsDamage) {
  struct Case {
    const char* what;
    void (*plant)(const std::string& file, const std::string& elsewhere);
  };
  const Case cases[] = {
      // Opening a pipe for reading would wait for a writer for ever.
      {"named pipe", [](const std::string& f, const std::string&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"link to a good save",
       [](const std::string& f, const std::string& good) { fs::create_symlink(good, f); }},
      {"folder", [](const std::string& f, const std::string&) { fs::create_directories(f); }},
      {"a save padded past 1 MiB",
       [](const std::string& f, const std::string& good) {
         std::string bytes = ReadAll(good);
         bytes.append(SaveFile::MAX_BYTES, ' ');  // 16-byte blocks still line up if they did
         bytes.resize(bytes.size() / 16 * 16);
         WriteAll(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StoreSample();
    bank().Save("player1");
    const std::string good = dir + "/good.dat";
    fs::rename(PlayerFile(), good);
    c.plant(PlayerFile(), good);
    bank().Clear();

    EXPECT_THROW(bank().Load<PlayerData>("player1"), std::runtime_error);
    EXPECT_EQ(bank().Get<PlayerData>("player1"), nullptr);
    EXPECT_TRUE(fs::exists(fs::symlink_status(PlayerFile())));  // left where it was
  }
}

TEST_F(SaveFileTest, AMissingFileIsNoSaveAndCreatesNothing) {
  EXPECT_FALSE(bank().Load<PlayerData>("player1"));
  EXPECT_FALSE(fs::exists(SaveDir()));
}

TEST_F(SaveFileTest, ForeignAndStaleTempFilesNeitherBlockSavesNorSurviveTheStartClean) {
  fs::create_directories(SaveDir());
  // A fixed temp name that someone else owns, and what a killed run leaves.
  fs::create_directories(PlayerFile() + ".tmp");
  WriteAll(PlayerFile() + ".tmp.Ab3xYz", "half a save");
  WriteAll(SaveDir() + "/notes.tmp.txt", "not ours");
  StoreSample();
  ASSERT_TRUE(bank().Save("player1"));
  ASSERT_TRUE(bank().Save("player1"));

  EXPECT_EQ(SaveFile::RemoveStaleTemps(SaveDir()), 1);
  EXPECT_EQ(FileNames(SaveDir()), (std::vector<std::string>{"notes.tmp.txt", "player1.dat", "player1.dat.tmp"}));
  bank().Clear();
  ASSERT_TRUE(bank().Load<PlayerData>("player1"));
  EXPECT_EQ(*bank().Get<PlayerData>("player1"), SampleRecord());
}

TEST_F(SaveFileTest, EachFailingStepKeepsTheOldFileAndLeavesNoTempBehind) {
  struct Case {
    const char* fault;
    bool replaced;  // the new file is in place, only its folder entry is not durable
  };
  const Case cases[] = {
      {"create:EROFS", false}, {"write:ENOSPC", false}, {"fsync:EIO", false},
      {"close:EIO", false},    {"rename:EIO", false},   {"dirsync:EIO", true},
      {"write:ZERO", false},  // a write that takes nothing is no progress
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TearDown();
    SetUp();
    auto r = StoreSample();
    ASSERT_TRUE(bank().Save("player1"));
    const std::string old = ReadAll(PlayerFile());
    r->total_tap_game += 1;

    SaveFault::Set(c.fault);
    EXPECT_THROW(bank().Save("player1"), std::runtime_error);
    EXPECT_TRUE(bank().LastSaveFailed());
    EXPECT_NE(bank().LastSaveError().find("save failed"), std::string::npos);
    EXPECT_EQ(ReadAll(PlayerFile()) == old, !c.replaced);
    EXPECT_EQ(FileNames(SaveDir()), std::vector<std::string>{"player1.dat"});

    SaveFault::Set("");
    ASSERT_TRUE(bank().Save("player1"));
    EXPECT_FALSE(bank().LastSaveFailed());
    EXPECT_EQ(DecryptText(ReadAll(PlayerFile())), r->ToJson());
  }
}

// A file the player chose a place for (an export into a download folder that
// is a link elsewhere) is written through the link; the save folder itself
// is never a link.
TEST_F(SaveFileTest, OnlyTheSaveFolderRefusesToBeALink) {
  for (bool saveFolder : {false, true}) {
    SCOPED_TRACE(saveFolder);
    TearDown();
    SetUp();
    fs::create_directories(dir + "/elsewhere");
    fs::create_directory_symlink(dir + "/elsewhere", dir + "/link");
    const Bytes bytes{'s', 'a', 'v', 'e'};
    if (saveFolder) {
      EXPECT_THROW(SaveFile::Write(dir + "/link/x.dat", bytes, true), std::runtime_error);
      EXPECT_TRUE(FileNames(dir + "/elsewhere").empty());
    } else {
      SaveFile::Write(dir + "/link/x.dat", bytes);
      EXPECT_EQ(ReadAll(dir + "/elsewhere/x.dat"), "save");
      EXPECT_EQ(FileNames(dir + "/elsewhere"), std::vector<std::string>{"x.dat"});
    }
    EXPECT_TRUE(fs::is_symlink(dir + "/link"));
  }
}

TEST_F(SaveFileTest, ARecordLargerThanASaveCanBeIsNotWritten) {
  auto r = StoreSample();
  ASSERT_TRUE(bank().Save("player1"));
  const std::string old = ReadAll(PlayerFile());
  // The story list grows by one id a generation; this one has outgrown the limit.
  r->storyList.assign(SaveFile::MAX_BYTES / 4, 301);
  EXPECT_THROW(bank().Save("player1"), std::runtime_error);
  EXPECT_TRUE(bank().LastSaveFailed());
  EXPECT_EQ(ReadAll(PlayerFile()), old);
  EXPECT_EQ(FileNames(SaveDir()), std::vector<std::string>{"player1.dat"});
  bank().Clear();
  ASSERT_TRUE(bank().Load<PlayerData>("player1"));  // the next start still reads
}

// Moving aside never replaces an earlier damaged file, also where the folder
// has no hard links (link gives EPERM) or no replace-refusing rename, and for
// a folder in the save's place.
TEST_F(SaveFileTest, MovingAsideNeverReplacesAnEarlierDamagedFile) {
  struct Case {
    const char* what;
    const char* fault;
    bool folder;
  };
  const Case cases[] = {
      {"hard links", "", false},
      {"no hard links", "link:EPERM", false},
      {"no hard links, no rename flags", "link:EPERM,renameat2:EINVAL", false},
      {"a folder in the save's place", "", true},
      {"a folder, no rename flags", "renameat2:EINVAL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    SaveFault::Set(c.fault);
    fs::create_directories(SaveDir());
    WriteAll(PlayerFile() + ".damaged1", "first damage");
    if (c.folder) {
      fs::create_directories(PlayerFile());
      WriteAll(PlayerFile() + "/inside", "second damage");
    } else {
      WriteAll(PlayerFile(), "second damage");
    }
    EXPECT_EQ(bank().MoveAside("player1"), PlayerFile() + ".damaged2");
    EXPECT_EQ(ReadAll(PlayerFile() + ".damaged1"), "first damage");
    EXPECT_EQ(ReadAll(PlayerFile() + (c.folder ? ".damaged2/inside" : ".damaged2")), "second damage");
    EXPECT_FALSE(fs::exists(fs::symlink_status(PlayerFile())));
    EXPECT_EQ(bank().MoveAside("player1"), "");  // nothing there: nothing moved
    EXPECT_EQ(FileNames(SaveDir()), (std::vector<std::string>{"player1.dat.damaged1", "player1.dat.damaged2"}));
  }
}

// Keeping aside leaves the damaged file in place until the restore replaces
// it, with or without hard links.
TEST_F(SaveFileTest, KeepingAsideLeavesTheFileAndNamesItsBytesAnew) {
  for (const char* fault : {"", "link:EPERM"}) {
    SCOPED_TRACE(fault);
    TearDown();
    SetUp();
    SaveFault::Set(fault);
    fs::create_directories(SaveDir());
    WriteAll(PlayerFile() + ".damaged1", "first damage");
    WriteAll(PlayerFile(), "second damage");
    EXPECT_EQ(SaveFile::KeepAside(PlayerFile()), PlayerFile() + ".damaged2");
    EXPECT_EQ(ReadAll(PlayerFile()), "second damage");
    EXPECT_EQ(ReadAll(PlayerFile() + ".damaged1"), "first damage");
    EXPECT_EQ(ReadAll(PlayerFile() + ".damaged2"), "second damage");
    // Replacing the file afterwards leaves the kept bytes as they were.
    SaveFile::Write(PlayerFile(), Bytes{'n', 'e', 'w'});
    EXPECT_EQ(ReadAll(PlayerFile() + ".damaged2"), "second damage");
  }
}

TEST_F(SaveFileTest, TheFolderLockIsHeldByOneProcessAndDiesWithIt) {
  fs::create_directories(SaveDir());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool busy = false;
    int fd = SaveFile::Lock(SaveDir(), &busy);
    char ok = fd >= 0 ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  bool busy = false;
  EXPECT_EQ(SaveFile::Lock(SaveDir(), &busy), -1);
  EXPECT_TRUE(busy);

  // Killed, as by a crash: the kernel drops the lock, no stale lock remains.
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  int fd = SaveFile::Lock(SaveDir(), &busy);
  EXPECT_GE(fd, 0);
  EXPECT_FALSE(busy);
  ::close(fd);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace kelbo
