// Every resource the game can load must exist: the paths the code builds from
// ids, every picture a layout names, the pictures the text tables name, the
// sounds, the tables and the scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "raising/Word.h"
#include "support/World.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;
using Kind = Resources::Kind;

// Walks an object and all its descendants. The set drops repeats, so a picture used many times in
// a layout is checked once.
void CollectImages(const nlohmann::json& obj, std::set<std::string>& out) {
  if (auto it = obj.find("sprite"); it != obj.end() && it->contains("image")) {
    std::string img = (*it)["image"].get<std::string>();
    // An empty name stands for a sprite without a picture, so there is no file to look for.
    if (!img.empty()) out.insert(img);
  }
  if (auto it = obj.find("particles"); it != obj.end() && it->contains("image")) out.insert((*it)["image"].get<std::string>());
  if (auto it = obj.find("children"); it != obj.end())
    for (auto& c : *it) CollectImages(c, out);
}

// Splits at every comma and knows no quoting. "a,,b" gives three cells with an empty one in the
// middle, an empty line gives one empty cell, and a table that cannot be loaded gives no rows.
std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  auto text = Resources::LoadText(path);
  if (!text) return rows;
  std::stringstream ss(*text);
  std::string line;
  while (std::getline(ss, line)) {
    // Lines ending in CRLF would otherwise leave a carriage return in the last cell and spoil
    // comparisons and paths.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
      size_t comma = line.find(',', start);
      cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

// Accepts digits only, so an empty cell, "-1" or a heading does not count as a number.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::NewHeadlessWorld(); }
  // A failed check does not stop the test, so one run lists all the missing pictures together with
  // what needs them.
  void ExpectImage(const std::string& path, const std::string& why) {
    EXPECT_TRUE(Resources::Exists(path, Kind::Image)) << "missing picture " << path << " (" << why << ")";
  }
};

TEST_F(AssetsTest, PicturesBuiltFromIdsExist) {
  for (int id = 1; id <= Word::allCharNum; ++id) {
    ExpectImage("Images/kelbo/char" + std::to_string(id), "character");
    ExpectImage("Images/kelbo/hand" + std::to_string(id), "hand");
    // The list is indexed by the id itself, without subtracting 1, and needs an entry for each id
    // up to allCharNum.
    int rare = Word::charRareList.at(id);
    // A rarity of 3 asks for "r3", while 1 or less shows the empty icon.
    ExpectImage(rare > 1 ? "Images/icon/r" + std::to_string(rare) : "Images/icon/IconNull", "rarity badge");
  }
  for (int f = 1; f <= 4; ++f) ExpectImage("Images/item/food" + std::to_string(f) + "_1", "food");
  for (auto p : {"Images/item/Null", "Images/ui/arrow_up", "Images/ui/arrow_down", "Images/icon/IconNull"})
    ExpectImage(p, "food menu");
}

TEST_F(AssetsTest, EveryPictureALayoutNamesExists) {
  // Reads the source tree directly, so a newly added layout is covered without being listed here.
  fs::path dir = fs::path(KELBO_SOURCE_DIR) / "assets" / "Scenes";
  int scenes = 0;
  for (auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    ++scenes;
    std::ifstream in(entry.path());
    nlohmann::json j = nlohmann::json::parse(in);
    std::set<std::string> images;
    for (auto& o : j.at("objects")) CollectImages(o, images);
    for (auto& img : images) ExpectImage(img, entry.path().filename().string());
  }
  // Without this, a directory with no layouts would pass with nothing checked.
  EXPECT_GT(scenes, 0);
}

TEST_F(AssetsTest, EveryScreenTheGameOpensHasALayout) {
  for (auto name : {"LOGO", "TOP", "KELBO", "COLLECTION", "KELBO_INFO", "PLAY_GUIDE", "CONFIG", "MENU", "HELP",
                    "SPEAK", "SPEAK_MON", "RewardScene", "InterstitialScene", "AdSample", "PRIVACY"})
    EXPECT_TRUE(Resources::Exists(std::string("Scenes/") + name, Kind::Scene)) << name;
}

TEST_F(AssetsTest, TablesSoundsAndThePicturesTheyNameExist) {
  for (auto t : {"story", "monster_story", "triggerScene", "triggerHuntNum", "monsterText", "help"})
    EXPECT_TRUE(Resources::Exists(std::string("Csv/") + t, Kind::Text)) << t;
  for (auto s : {"bgm_home", "bgm_none", "snd_hit1", "se_up"})
    EXPECT_TRUE(Resources::Exists(std::string("Sounds/") + s, Kind::Sound)) << s;
  // Rows with fewer than four cells, without a number in the second or with an empty fourth are
  // passed over. A fourth cell of "12" asks for "Images/kelbo/char12". A table that fails to load
  // yields no rows, which is why its existence is checked above.
  for (auto& row : ReadTable("Csv/story"))
    if (row.size() > 3 && IsNumber(row[1]) && !row[3].empty()) ExpectImage("Images/kelbo/char" + row[3], "story");
  for (auto& row : ReadTable("Csv/monster_story"))
    if (row.size() > 3 && IsNumber(row[1]) && !row[3].empty()) ExpectImage("Images/enemy/mon" + row[3], "monster story");
  // The play guide shows one picture per page of its list.
  std::ifstream in(fs::path(KELBO_SOURCE_DIR) / "assets" / "Scenes" / "PLAY_GUIDE.json");
  ASSERT_TRUE(in.good());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = text.find("\"totalCount\"");
  ASSERT_NE(at, std::string::npos);
  // Reads the number after the first "totalCount" as plain text; stoi skips leading spaces and
  // stops at the comma or line end.
  int pages = std::stoi(text.substr(text.find(':', at) + 1));
  EXPECT_GE(pages, 4);
  for (int i = 1; i <= pages; ++i) ExpectImage("Images/ui/playGuide" + std::to_string(i), "play guide");
}

// The story text sits on the message window over the raising screen; what is
// under it must not show through the text area.
TEST_F(AssetsTest, TheMessageWindowIsOpaqueUnderItsText) {
  std::string file = Resources::Resolve("Images/ui/mes_window", Kind::Image);
  ASSERT_FALSE(file.empty());
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, so byte 3 of a pixel
  // is its alpha below.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  // A grid over the inner area (inside the rim and its rounded corners).
  int lowest = 255;
  for (int gy = 1; gy < 8; ++gy)
    for (int gx = 1; gx < 12; ++gx) {
      // The 77 samples run from 2/14 to 12/14 of the width and from 2/10 to 8/10 of the height. A
      // picture 140 wide is read at x 20 to 120.
      int x = s->w * (1 + gx) / 14, y = s->h * (1 + gy) / 10;
      // Rows are pitch bytes apart, which can be more than four times the width.
      const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      lowest = std::min(lowest, static_cast<int>(px[3]));
    }
  SDL_FreeSurface(s);
  EXPECT_GE(lowest, 250);
}

}  // namespace
}  // namespace kelbo
