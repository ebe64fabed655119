// The transfer panel played through the scripted driver: every way out and in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "driver/DriverRun.h"
#include "core/Cryptor.h"
#include "core/PlayerData.h"
#include "raising/Word.h"
#include "transfer/TransferCode.h"
#include "transfer/TransferMgr.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(KELBO_SOURCE_DIR) + "/fuzz/corpus/save/";

// Builds a save file's content the way the last check of the dropped files test takes it apart:
// JSON first, then encryption.
std::string SaveBytes(const PlayerData& p) {
  const std::string json = p.ToJson();
  const Bytes b = Cryptor::Encrypt(Bytes(json.begin(), json.end()));
  return std::string(b.begin(), b.end());
}

// A record well into the game with no story owed, so the menu is free at once.
std::string PlayedSave() {
  // The tap count is the largest 32-bit int. It differs from the 12345 and 0 taps of the imported
  // fixtures, so a test can tell from the count whose record is loaded.
  PlayerData p;
  p.generationNum = 4;
  p.total_tap_game = 2147483647;
  p.storyList = {1};
  p.bookList = {{1, false, 3}, {2, false, 2}, {7, true, 1}};
  return SaveBytes(p);
}

// The longest code a record makes: every character found countless times.
std::string FullBookSave() {
  // Ten-digit counts in all 18 book entries make the JSON long, and with it the code that the QR
  // picture has to hold.
  PlayerData p;
  p.generationNum = p.total_tap_game = 2147483647;
  p.storyList = {1, 3};
  for (int id = 1; id <= 18; ++id) p.bookList.push_back({id, false, 2147483647});
  return SaveBytes(p);
}

// From the title to the open transfer panel.
const char* kToPanel = R"(await TOP 6
press ButtonStart
await KELBO 3
wait 1
press ButtonMenu
wait 1
press ButtonConfig
await CONFIG 3
wait 1
press ButtonTransfer
frames 2
)";

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Works out the expected code in the test process, independently of the game process that shows
// it.
std::string CodeOf(const std::string& file) { return TransferCode::Encode(AsBytes(test::ReadBytes(file))); }

// Each test gets a new fixture object and so its own folder. The member order matters: home and
// save are built from dir, which has to be initialised before them.
struct TransferWorld : ::testing::Test {
  std::string dir = test::FreshDir("transfer");
  std::string home = dir + "/home";
  std::string save = dir + "/data/SaveData/player1.dat";

  // An ofstream makes no folders, so they have to exist before the save is written. The save path
  // matches what the game uses under the --data-dir that Run passes.
  void SetUp() override {
    fs::create_directories(dir + "/data/SaveData");
    fs::create_directories(home);
    std::ofstream(save, std::ios::binary) << PlayedSave();
  }
  // The game with HOME in the test's folder and nothing else of the machine's.
  test::DriverResult Run(const std::string& script, const std::string& env = "", bool headless = true) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the command starts. A second Run in the same test replaces the script but keeps the
    // save and home folders.
    std::ofstream(dir + "/script.txt") << script;
    // Unsetting the two XDG variables leaves HOME as the way to the download folder, so the real
    // user's settings cannot steer an export. The extra env text comes before the program name,
    // where the env command reads assignments.
    std::string cmd = "env -u XDG_DOWNLOAD_DIR -u XDG_CONFIG_HOME HOME='" + home + "' " + env +
                      " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + KELBO_BINARY_DIR + "/kelbo' " +
                      (headless ? "--headless " : "") + "--seed 7 --data-dir '" + dir + "/data' --script '" + dir +
                      "/script.txt'";
    return test::RunCommand(cmd, dir + "/stderr.txt");
  }
  // Reads the file anew on each call, so the result reflects whatever the last run left on disk.
  std::string Save() const { return test::ReadBytes(save); }
};

// The save as the panel's code showed it (the script's first line).
std::string ShownSave(const test::DriverResult& r) {
  // Works only when "show TextTransferCode" is the first command that prints. The code from the
  // panel serves as the baseline instead of PlayedSave(), because the game may write its save
  // again before the panel opens.
  const Bytes b = TransferCode::Decode(r.Json(0)["text"]).bytes;
  return std::string(b.begin(), b.end());
}

TEST_F(TransferWorld, CopyPutsTheShownCodeOfTheExactSaveOnTheClipboard) {
  // In these scripts dump, show and a bare clipboard print one JSON line each, while press, await,
  // wait, frames, key, drop and clipboard with text print none. Json(n) counts printed lines, so
  // here dump is 0, the code 1, the clipboard 2 and the note 3. Adding a printing command shifts
  // every index after it.
  auto r = Run(std::string(kToPanel) + "dump\nshow TextTransferCode\npress ButtonCopyCode\nclipboard\nshow TextTransferNote\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Json(0)["overlays"], nlohmann::json::array({"TRANSFER"}));
  const std::string shown = r.Json(1)["text"];
  EXPECT_EQ(shown, CodeOf(save));
  EXPECT_EQ(r.Json(2)["copied"], shown);
  EXPECT_EQ(TransferCode::Decode(shown).bytes, AsBytes(Save()));
  EXPECT_EQ(r.Json(3)["text"], TransferMgr::TEXT_COPIED);
}

TEST_F(TransferWorld, FileGoesToTheDownloadFolderElseHomeAndThePanelSaysWhere) {
  const std::string downloads = home + "/ダウンロード";
  fs::create_directories(downloads);
  fs::create_directories(home + "/.config");
  // The file uses the literal text $HOME, which the game has to expand to the HOME that Run sets.
  // The folder name is not ASCII, so the path also has to survive as UTF-8 up to the note on the
  // panel.
  std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs\nXDG_DOWNLOAD_DIR=\"$HOME/ダウンロード\"\n";
  auto r = Run(std::string(kToPanel) + "press ButtonExportFile\nshow TextTransferNote\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(downloads)) files.push_back(f.path());
  ASSERT_EQ(files.size(), 1u);
  // The name carries eight digits, a dash and six digits; the test checks their shape, since their
  // values are not known beforehand.
  EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(kelbo-save-\d{8}-\d{6}\.dat)")))
      << files[0];
  // The exported file holds the raw save bytes, not the text code.
  EXPECT_EQ(test::ReadBytes(files[0].string()), Save());
  EXPECT_EQ(r.Json(0)["text"], TransferMgr::TEXT_SAVED_TO + files[0].string());

  // No download folder that exists: the home folder.
  fs::remove_all(downloads);
  // user-dirs.dirs still names the folder just removed, so this run covers a configured folder
  // that is missing.
  r = Run(std::string(kToPanel) + "press ButtonExportFile\nshow TextTransferNote\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string said = r.Json(0)["text"];
  // The note is the fixed text followed by the path, so cutting off the fixed text leaves the
  // path.
  const std::string file = said.substr(TransferMgr::TEXT_SAVED_TO.size());
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(home));
  EXPECT_EQ(test::ReadBytes(file), Save());
}

TEST_F(TransferWorld, PastedCodeShowsTheSummaryAndCancelChangesNothing) {
  const std::string code = CodeOf(kFixtures + "mid_life.dat");
  auto r = Run(std::string(kToPanel) + "show TextTransferCode\nclipboard " + code +
               "\npress ButtonImportCode\nframes 1\nshow ImportSummary\nshow TransferPanel\nshow TextImportName\n"
               "show TextImportGeneration\nshow TextImportTaps\nshow TextImportBook\nshow ImportCharPicture\n"
               "show TextImportAsk\npress ButtonImportCancel\nframes 1\nshow ImportSummary\nshow TransferPanel\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.Json(1)["active"]);
  EXPECT_FALSE(r.Json(2)["active"]);
  EXPECT_EQ(r.Json(3)["text"], Word::charNameList[7]);
  EXPECT_EQ(r.Json(4)["text"], "3代目");
  EXPECT_EQ(r.Json(5)["text"], "タップ 12345");
  EXPECT_EQ(r.Json(6)["text"], "ずかん 2/18");
  EXPECT_EQ(r.Json(7)["image"], "Images/kelbo/char7");
  EXPECT_EQ(r.Json(8)["text"], "このデータで あそぶ？ いまのデータは バックアップに のこります");
  EXPECT_FALSE(r.Json(9)["active"]);
  EXPECT_TRUE(r.Json(10)["active"]);
  // The record in memory is checked as well as the file below, since an import could change one
  // without the other.
  EXPECT_EQ(r.Json(11)["record"]["total_tap_game"], 2147483647);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two encrypted files.
  EXPECT_TRUE(Save() == ShownSave(r));
}

TEST_F(TransferWorld, OkKeepsTheOldSaveAsBackupWritesTheImportAndStartPlaysIt) {
  const std::string imported = test::ReadBytes(kFixtures + "new_game.dat");
  auto r = Run(std::string(kToPanel) + "show TextTransferCode\nclipboard " + CodeOf(kFixtures + "new_game.dat") +
               "\npress ButtonImportCode\nframes 1\npress ButtonImportOk\nawait TOP 3\ndump\n"
               "press ButtonStart\nawait KELBO 3\nframes 2\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Json(1)["overlays"], nlohmann::json::array());
  EXPECT_EQ(r.Json(2)["record"]["total_tap_game"], 0);
  EXPECT_EQ(r.Json(2)["record"]["generationNum"], 1);
  // The game played on from the import; what it saved since starts from those bytes.
  const std::string dataDir = dir + "/data/SaveData/";
  // Start kept the imported file as the newest backup, the old save the one before.
  EXPECT_TRUE(test::ReadBytes(dataDir + "player1.backup1.dat") == imported);
  // OK put the old save in the first backup and Start moved it to the second, so both steps have
  // to rotate the backups for it to be found here.
  EXPECT_TRUE(test::ReadBytes(dataDir + "player1.backup2.dat") == ShownSave(r));
}

TEST_F(TransferWorld, BadInputSaysWhichProblemAndChangesNothing) {
  const std::string good = CodeOf(kFixtures + "new_game.dat");
  // Encode wraps any bytes, so this code passes Decode and is refused only when its content is
  // read as a save.
  const std::string damagedCode = TransferCode::Encode(AsBytes(std::string(48, 'x')));  // right checksum, no save
  struct Case {
    const char* what;
    std::string code;
    std::string note;
  } cases[] = {
      {"not a code", "よろしくね", TransferMgr::TEXT_NOT_A_CODE},
      {"cut", good.substr(0, good.size() / 2), TransferMgr::TEXT_CUT_CODE},
      {"damaged", damagedCode, TransferMgr::TEXT_DAMAGED},
  };
  for (const auto& c : cases) {
    // The code has to stay on one line, because the newline ends the clipboard command.
    auto r = Run(std::string(kToPanel) + "show TextTransferCode\nclipboard " + c.code +
                 "\npress ButtonImportCode\nframes 1\nshow TextTransferNote\nshow ImportSummary\n");
    ASSERT_EQ(r.exitCode, 0) << c.what << r.err;
    EXPECT_EQ(r.Json(1)["text"], c.note) << c.what;
    EXPECT_FALSE(r.Json(2)["active"]) << c.what;
    EXPECT_TRUE(Save() == ShownSave(r)) << c.what;
  }
}

TEST_F(TransferWorld, DroppedFilesGoThroughTheSameChecks) {
  const std::string big = dir + "/big.dat", cut = dir + "/cut.dat";
  // One byte more than 1 MiB: 1048577 bytes.
  std::ofstream(big, std::ios::binary) << std::string((1 << 20) + 1, 'x');
  std::string half = test::ReadBytes(kFixtures + "new_game.dat");
  // The fixture without its last five bytes, standing for a file that was only partly copied.
  std::ofstream(cut, std::ios::binary) << half.substr(0, half.size() - 5);
  // A drop needs no panel: it opens the confirmation over the raising screen.
  auto r = Run("await TOP 6\npress ButtonStart\nawait KELBO 3\nwait 1\ndrop " + kFixtures +
               "new_game.dat\nframes 1\ndump\nshow ImportSummary\nshow TextImportName\nkey Escape\nframes 2\ndump\n"
               "drop " + big + "\nframes 1\nshow TextTransferNote\nshow ImportSummary\nkey Escape\n"
               "drop " + cut + "\nframes 1\nshow TextTransferNote\ndrop " + dir + "/none.dat\nframes 1\nshow TextTransferNote\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.Json(0)["overlays"], nlohmann::json::array({"TRANSFER"}));
  EXPECT_TRUE(r.Json(1)["active"]);
  EXPECT_EQ(r.Json(2)["text"], "タマゴポン");
  EXPECT_EQ(r.Json(3)["overlays"], nlohmann::json::array());  // Esc is Cancel
  EXPECT_EQ(r.Json(4)["text"], TransferMgr::TEXT_DAMAGED);
  EXPECT_FALSE(r.Json(5)["active"]);
  EXPECT_EQ(r.Json(6)["text"], TransferMgr::TEXT_DAMAGED);
  EXPECT_EQ(r.Json(7)["text"], TransferMgr::TEXT_DAMAGED);
  // Nothing was written: the file still holds the record this run played.
  const Bytes plain = Cryptor::Decrypt(AsBytes(Save()));
  // Decrypting and comparing the tap count, instead of the bytes, allows for the game having saved
  // again during the run.
  EXPECT_EQ(PlayerData::FromJson(std::string(plain.begin(), plain.end())).total_tap_game, 2147483647);
}

TEST_F(TransferWorld, QrPictureReadsBackAsTheCode) {
  // A machine without the reader skips the test instead of failing it; command -v exits with a
  // nonzero status when the program is not found.
  if (std::system("command -v zbarimg >/dev/null") != 0) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
  // Replaces the save from SetUp before the game starts, so the QR picture is tested with a full
  // book.
  std::ofstream(save, std::ios::binary) << FullBookSave();
  const std::string png = dir + "/qr.png";
  // Passing false for headless runs the window backend on SDL's dummy video driver, so that the
  // shot has a drawn picture for zbarimg to read.
  auto r = Run(std::string(kToPanel) + "press ButtonShowQr\nframes 2\nshow QrCode\nshow TextTransferCode\nshot " + png + "\n",
               "", false);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The QR picture and the code text exclude each other: showing one hides the other.
  EXPECT_TRUE(r.Json(0)["active"]);
  EXPECT_FALSE(r.Json(1)["active"]);
  // Turns all symbologies off and then QR alone on, so no other barcode type can be read into the
  // picture. With --raw the output is the bare content without a type prefix, which allows the
  // direct comparison below.
  auto read = test::RunCommand("zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + png + "'", dir + "/zbar.txt");
  ASSERT_EQ(read.exitCode, 0) << read.err;
  ASSERT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.lines[0], CodeOf(save));
}

}  // namespace
}  // namespace kelbo
