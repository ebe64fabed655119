/*
 * Checks how DataBank moves records between its map in memory and encrypted files in the save
 * directory. Records are stored under a key, written by Save or SaveAll and read back by Load, and
 * the tests compare both the map and the raw bytes on disk after each outcome. Failures are forced
 * through damaged files, injected faults, unwritable values and obstacles in the directory's
 * place; they must throw and leave the earlier file and record as they were. The last tests
 * exchange files with the openssl command, where it is installed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/SaveFault.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/CoreTestWorld.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

using test::DecryptText;
using test::EncryptText;
using test::kSampleJson;
using test::ReadAll;
using test::SampleRecord;
using test::WriteAll;

// A second record type, stored so that the bank can be asked for it as the wrong type.
struct OtherRecord : SaveRecord {
  std::string ToJson() const override { return "{}"; }
  static OtherRecord FromJson(const std::string&) { return {}; }
};

class DataBankTest : public test::BankWorld {};

TEST_F(DataBankTest, SaveWritesEncryptedCompactJsonToSaveDataKeyDat) {
  StoreSample();
  EXPECT_EQ(bank().SavePath(), dir + "/SaveData");
  ASSERT_TRUE(bank().Save("player1"));

  const std::string bytes = ReadAll(PlayerFile());
  const size_t plain = std::string(kSampleJson).size();
  // The division drops the remainder, so this is the next multiple of 16 above the length: 20
  // gives 32, and 32 gives 48.
  EXPECT_EQ(bytes.size(), 16 * (plain / 16 + 1));
  EXPECT_EQ(DecryptText(bytes), kSampleJson);
  // The listing also shows that no temporary file stays behind after a save.
  EXPECT_EQ(test::FileNames(SaveDir()), std::vector<std::string>{"player1.dat"});
}

TEST_F(DataBankTest, LoadGivesBackAnEqualNewRecordWithListOrder) {
  auto saved = StoreSample();
  bank().SaveAll();
  // With the map emptied, the record loaded below can come only from the file. The pointer in
  // saved keeps the old object alive, so its address cannot be reused and the comparison of
  // pointers means something.
  bank().Clear();

  ASSERT_TRUE(bank().Load<PlayerData>("player1"));
  auto loaded = bank().Get<PlayerData>("player1");
  ASSERT_TRUE(loaded);
  EXPECT_NE(loaded, saved);
  EXPECT_EQ(*loaded, SampleRecord());
}

TEST_F(DataBankTest, ResaveReplacesTheFileWhole) {
  auto r = StoreSample();
  bank().Save("player1");
  // The second text is shorter than the first, so bytes left over from the old file would show up
  // when it is decrypted.
  r->storyList.clear();
  r->bookList.resize(1);
  bank().Save("player1");
  EXPECT_EQ(DecryptText(ReadAll(PlayerFile())), r->ToJson());
  EXPECT_EQ(test::FileNames(SaveDir()), std::vector<std::string>{"player1.dat"});
}

TEST_F(DataBankTest, NothingIsWrittenOrCreatedWithoutARecordOrAFile) {
  bank().SaveAll();
  EXPECT_FALSE(bank().Save("player1"));
  // A null record is accepted, but its key then saves as nothing and reads as null. It is removed
  // before IsEmpty is asked, so the test does not settle whether a null entry counts.
  bank().Store("player2", nullptr);
  EXPECT_FALSE(bank().Save("player2"));
  EXPECT_EQ(bank().Get<PlayerData>("player2"), nullptr);
  bank().Remove("player2");
  EXPECT_TRUE(bank().IsEmpty());

  EXPECT_FALSE(bank().Load<PlayerData>("player1"));
  EXPECT_FALSE(bank().ExistsKey("player1"));
  EXPECT_TRUE(bank().IsEmpty());
  // None of the calls above, not even SaveAll on an empty bank, may create the save directory.
  EXPECT_FALSE(fs::exists(SaveDir()));
}

TEST_F(DataBankTest, GetHandsOutTheStoredRecordItself) {
  auto r = StoreSample();
  auto got = bank().Get<PlayerData>("player1");
  EXPECT_EQ(got, r);
  got->total_tap_game += 1;
  EXPECT_EQ(bank().Get<PlayerData>("player1")->total_tap_game, SampleRecord().total_tap_game + 1);
  EXPECT_EQ(bank().Get<PlayerData>("nothing"), nullptr);

  bank().Store("other", std::make_shared<OtherRecord>());
  // A missing key gives null, but a record of another type throws, so a mix-up of keys is not
  // taken for an absent save.
  EXPECT_THROW(bank().Get<PlayerData>("other"), std::runtime_error);
}

TEST_F(DataBankTest, MapOperationsLeaveFilesAlone) {
  StoreSample();
  bank().Save("player1");
  const std::string before = ReadAll(PlayerFile());
  bank().Remove("player1");
  EXPECT_FALSE(bank().ExistsKey("player1"));
  StoreSample();
  bank().Clear();
  EXPECT_TRUE(bank().IsEmpty());
  EXPECT_EQ(ReadAll(PlayerFile()), before);
}

TEST_F(DataBankTest, DamagedFileThrowsAndLeavesMapAndFileAlone) {
  const std::string good = EncryptText(kSampleJson);
  // The text is 15 letters and a zero byte, which encrypts to 32 bytes. The first 16 decrypt to a
  // block ending in 0, which is no valid padding length.
  const std::string badPadding = EncryptText(std::string(15, 'a') + '\0').substr(0, 16);
  const std::pair<const char*, std::string> cases[] = {
      {"truncated by one byte", good.substr(0, good.size() - 1)},
      {"one byte too long", good + 'x'},
      {"empty file", ""},
      {"bad padding", badPadding},
      {"not JSON", EncryptText("hello")},
      {"member of the wrong type", EncryptText(R"({"charId":1,"storyList":"none"})")},
      {"charId out of range", EncryptText(R"({"charId":19})")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteAll(PlayerFile(), bytes);

    // Each damaged file is loaded twice: into an empty bank, where no key may appear, and over a
    // stored record, which must remain the very same object.
    bank().Clear();
    EXPECT_THROW(bank().Load<PlayerData>("player1"), std::runtime_error);
    EXPECT_FALSE(bank().ExistsKey("player1"));

    auto previous = StoreSample();
    EXPECT_THROW(bank().Load<PlayerData>("player1"), std::runtime_error);
    EXPECT_EQ(bank().Get<PlayerData>("player1"), previous);
    EXPECT_EQ(ReadAll(PlayerFile()), bytes);
  }
}

TEST_F(DataBankTest, FailedSaveKeepsTheOldFileAndTheRecord) {
  const struct {
    const char* name;
    // Breaks the next save, either from outside through a fault or through the record itself,
    // before anything has replaced the old file.
    void (*breakIt)(DataBank&, PlayerData&);
  } cases[] = {
      {"temp file cannot be created",
       [](DataBank&, PlayerData&) { SaveFault::Set("create:EIO"); }},
      {"record cannot be written",
       [](DataBank&, PlayerData& r) { r.hunger_rate = std::numeric_limits<float>::infinity(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();  // each case starts from a fresh directory
    SetUp();
    auto r = StoreSample();
    bank().Save("player1");
    const std::string old = ReadAll(PlayerFile());

    r->total_tap_game = 99999;
    c.breakIt(bank(), *r);
    // Copied after the break, so the expected state includes the infinity. Infinity compares equal
    // to itself; a NaN here would make the comparison below fail.
    const PlayerData inMemory = *r;
    EXPECT_THROW(bank().SaveAll(), std::runtime_error);

    EXPECT_TRUE(Log::ContainsError("save failed"));
    EXPECT_EQ(ReadAll(PlayerFile()), old);
    EXPECT_EQ(bank().Get<PlayerData>("player1"), r);
    EXPECT_EQ(*r, inMemory);
  }
}

TEST_F(DataBankTest, SaveDirectoryThatCannotBeMadeIsAnError) {
  // An ordinary file under the directory's name keeps the directory from being made.
  WriteAll(dir + "/SaveData", "in the way");
  StoreSample();
  EXPECT_THROW(bank().Save("player1"), std::runtime_error);
  EXPECT_TRUE(Log::ContainsError("save failed"));
  EXPECT_EQ(ReadAll(dir + "/SaveData"), "in the way");
}

// A link put in the save folder's place after the start is not followed:
// the save fails and writes nothing where the link points.
TEST_F(DataBankTest, ALinkInTheSaveFoldersPlaceIsNotWrittenThrough) {
  fs::create_directories(dir + "/elsewhere");
  // The link leads to an existing directory, so a save that followed it would find a place to
  // write. The empty listing below also rules out a stray temporary file.
  fs::create_directory_symlink(dir + "/elsewhere", SaveDir());
  StoreSample();
  EXPECT_THROW(bank().Save("player1"), std::runtime_error);
  EXPECT_TRUE(Log::ContainsError("save failed"));
  EXPECT_TRUE(test::FileNames(dir + "/elsewhere").empty());
}

// The save is readable by the player's other programs (a backup tool) and
// written by the game alone, whatever the process's umask.
TEST_F(DataBankTest, TheSaveFileHasItsModeWhateverTheUmask) {
  StoreSample();
  // A file's mode at creation loses the bits set in the umask: 0777 would leave no permissions and
  // 077 none for others, while 0 takes nothing away. The same 0644 under all four therefore needs
  // the mode to be set explicitly.
  for (mode_t mask : {022, 077, 0, 0777}) {
    SCOPED_TRACE(mask);
    // The umask belongs to the whole process, so it is put back before the assertions, which can
    // end the test early.
    const mode_t before = ::umask(mask);
    const bool saved = bank().Save("player1");
    ::umask(before);
    ASSERT_TRUE(saved);
    struct stat st {};
    ASSERT_EQ(::stat(PlayerFile().c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
  }
}

// The save file is plain AES-256-CBC/PKCS#7 over the JSON text, so the
// openssl command line reads and writes it too.
class SaveFileInterop : public DataBankTest {
 protected:
  void SetUp() override {
    DataBankTest::SetUp();
    // Skipping in SetUp keeps the test body from running, while TearDown still cleans up.
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
  }
  static std::string Hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
    return out;
  }
  // Passing -K and -iv as hex uses the key directly, with no password derivation and no salt
  // header, so the file is bare ciphertext like the game's. The paths stand in single quotes and
  // must not contain one.
  static bool Openssl(const std::string& mode, const std::string& in, const std::string& out) {
    const std::string cmd = "openssl enc " + mode + " -aes-256-cbc -K " +
                            Hex(Cryptor::CreateKeyFromString(Cryptor::EncryptionKey)) + " -iv " +
                            Hex(Cryptor::CreateIVFromString(Cryptor::EncryptionIV)) + " -in '" + in + "' -out '" +
                            out + "'";
    return std::system(cmd.c_str()) == 0;
  }
};

TEST_F(SaveFileInterop, FileMadeByOpensslLoads) {
  WriteAll(dir + "/plain.json", kSampleJson);
  // The openssl command does not create the folder of its output file.
  fs::create_directories(SaveDir());
  ASSERT_TRUE(Openssl("-e", dir + "/plain.json", PlayerFile()));

  ASSERT_TRUE(bank().Load<PlayerData>("player1"));
  EXPECT_EQ(*bank().Get<PlayerData>("player1"), SampleRecord());
}

TEST_F(SaveFileInterop, GamesFileDecryptsWithOpenssl) {
  StoreSample();
  bank().Save("player1");
  ASSERT_TRUE(Openssl("-d", PlayerFile(), dir + "/plain.json"));
  EXPECT_EQ(ReadAll(dir + "/plain.json"), kSampleJson);
}

}  // namespace
}  // namespace kelbo
