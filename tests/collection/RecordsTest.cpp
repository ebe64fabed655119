// The records screen: opened from the menu, showing what the record holds,
// writing nothing, and fitting the largest numbers a record can hold.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backend/sdl/SdlFonts.h"
#include "core/App.h"
#include "core/Cryptor.h"
#include "core/DataBank.h"
#include "shell/ScriptDriver.h"
#include "core/PlayerData.h"
#include "driver/DriverRun.h"
#include "raising/Word.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;
// The largest 32-bit signed int. Its ten digits make it the widest number that the labels have to
// show.
constexpr int kMax = 2147483647;

// Every counter at the saturated value; no story owed, so the menu is free.
PlayerData SaturatedRecord() {
  PlayerData p;
  p.generationNum = kMax;
  p.total_tap_game = kMax;
  p.tap_current_chara = kMax;
  p.l_tap_current_chara = kMax;
  p.r_tap_current_chara = kMax;
  p.storyList = {1, 1, 3, 999};  // a repeat and an id the game has no story for
  // Every character is found once, except 16 at the maximum. That makes the most found character
  // unambiguous and the share 18 of 18.
  for (int id = 1; id <= Word::allCharNum; ++id) p.bookList.push_back({id, false, id == 16 ? kMax : 1});
  return p;
}

// Writes the save file of slot 1 directly, as encrypted JSON, without going through the data bank.
// A world or driver run started on dataDir can then load it like a save of the game.
std::string WriteSave(const std::string& dataDir, const PlayerData& p) {
  fs::create_directories(dataDir + "/SaveData");
  const std::string json = p.ToJson();
  const Bytes b = Cryptor::Encrypt(Bytes(json.begin(), json.end()));
  const std::string file = dataDir + "/SaveData/player1.dat";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before any caller reads it.
  std::ofstream(file, std::ios::binary) << std::string(b.begin(), b.end());
  return file;
}

// Takes the way a player would, through the title and the menu. The frames at the end let the
// records screen fill its labels before a show command reads them.
const char* kToRecords = R"(await TOP 6
press ButtonStart
await KELBO 3
wait 1
press ButtonMenu
wait 1
press ButtonRecords
await RECORDS 3
frames 2
)";

// The order matters: the tests match the answer to show command i with entry i here.
const char* kValues[] = {"TextRecordTotalTaps", "TextRecordLifeTaps", "TextRecordLeftTaps", "TextRecordRightTaps",
                         "TextRecordGeneration", "TextRecordFound", "TextRecordStories", "TextRecordMostFoundName",
                         "TextRecordMostFoundCount"};

TEST(RecordsTest, MenuOpensTheRecordsWhichReadTheRecordAndBackReturns) {
  const std::string dir = test::FreshDir("records");
  WriteSave(dir, SaturatedRecord());
  std::string script = std::string(kToRecords);
  for (const char* v : kValues) script += std::string("show ") + v + "\n";
  // After the labels come the picture and, once Escape has led back, a dump that names the active
  // scene.
  script += "show RecordMostFoundPicture\nkey Escape\nawait KELBO 3\ndump\n";
  auto r = test::RunDriver(dir, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string max = std::to_string(kMax);
  // Stories read 2/15 because the list 1, 1, 3, 999 holds two different stories that the game
  // knows.
  const std::vector<std::string> want = {max, max, max, max, max + "代目", "18/18 100%", "2/15",
                                         Word::charNameList[16], max + "かい"};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(r.Json(i)["text"], want[i]) << kValues[i];
  // Answers count from 0, so the nine labels take 0 to 8, the picture is 9 and the dump is 10.
  EXPECT_EQ(r.Json(want.size())["image"], "Images/kelbo/char16");
  EXPECT_EQ(r.Json(want.size() + 1)["scene"], "KELBO");
}

TEST(RecordsTest, VisitingTheRecordsWritesNothing) {
  const std::string dir = test::FreshDir("records_ro");
  test::NewHeadlessWorld(dir);
  const std::string save = WriteSave(dir, SaturatedRecord());
  const std::string bytes = test::ReadBytes(save);
  // A save of the same record writes the same bytes: a new file in its place shows it.
  struct stat st {};
  ASSERT_EQ(::stat(save.c_str(), &st), 0);
  const ino_t inode = st.st_ino;
  // Loads from the file just written, which puts the record into the bank before the screen asks
  // for it.
  DataBank::Open().Load<PlayerData>(App::PlayerKey());
  const PlayerData before = *App::getPlayerData();
  Engine::Get().LoadScene("RECORDS");
  // The script runs inside this process, so the record in the bank can be compared afterwards.
  // Ninety frames give a delayed save time to happen.
  std::istringstream in("frames 90\nshow TextRecordTotalTaps\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunScript(in, out, err), 0) << err.str();
  // Proves that the screen really showed this record. Without it, a screen that failed to open
  // would pass as one that writes nothing.
  EXPECT_NE(out.str().find(std::to_string(kMax)), std::string::npos) << out.str();
  EXPECT_TRUE(*App::getPlayerData() == before);
  EXPECT_TRUE(test::ReadBytes(save) == bytes);
  ASSERT_EQ(::stat(save.c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode) << "the save was written again";
}

// Each value drawn at its size stays inside its box on one line, measured
// with the game's own font.
TEST(RecordsTest, TheLargestNumbersFitTheirBoxes) {
  // A font file can hold several faces; index receives the one to open.
  int index = 0;
  const std::string font = SdlFonts::FindFontFile(&index);
  if (font.empty()) GTEST_SKIP() << "no Japanese font";
  ASSERT_EQ(TTF_Init(), 0);
  const nlohmann::json layout = nlohmann::json::parse(test::ReadBytes(std::string(KELBO_SOURCE_DIR) + "/assets/Scenes/RECORDS.json"));
  const std::string dir = test::FreshDir("records_fit");
  WriteSave(dir, SaturatedRecord());
  std::string script = std::string(kToRecords);
  for (const char* v : kValues) script += std::string("show ") + v + "\n";
  auto r = test::RunDriver(dir, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  constexpr int kScale = 4;  // measured at four pixels a stage unit
  int checked = 0;
  for (const auto& o : layout["objects"])
    for (const auto& c : o.value("children", nlohmann::json::array())) {
      const std::string name = c["name"];
      for (size_t i = 0; i < std::size(kValues); ++i) {
        if (name != kValues[i]) continue;
        // Size and box are in stage units. The font is opened at four times the size, so the box
        // is scaled by four as well: a box of 100 units allows 400 pixels. A size of 10.25 becomes
        // 41 and loses nothing to the cast.
        const float size = c["label"]["size"], box = c["label"]["w"];
        TTF_Font* f = TTF_OpenFontIndex(font.c_str(), static_cast<int>(size * kScale), index);
        ASSERT_TRUE(f) << TTF_GetError();
        int w = 0, h = 0;
        const std::string text = r.Json(i)["text"];
        // Measures the text as one unbroken line, so fitting the width means that it needs no
        // second line.
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        TTF_CloseFont(f);
        EXPECT_LE(w, box * kScale) << name << " \"" << text << "\" is wider than its box";
        ++checked;
      }
    }
  // The loop passes over names it does not find. This count makes a renamed or moved label fail
  // instead of going unmeasured.
  EXPECT_EQ(checked, static_cast<int>(std::size(kValues)));
  TTF_Quit();
}

}  // namespace
}  // namespace kelbo
