#pragma once
// A headless world for the collection, information, help and play-guide
// screens with their real layouts: a fresh save directory with a record in the
// bank, the fader, the sound keys, and a small resource folder in front of the
// game's own with the pictures and tables these screens read (so the tests do
// not depend on which art and text have been made so far).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "collection/KelboInfoMgr.h"
#include "core/App.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "help/HelpMgr.h"
#include "help/PlayGuideMgr.h"
#include "engine/DriverLookup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "shell/FadeManager.h"
#include "sound/Sound.h"
#include "story/HelpCsv.h"
#include "story/MonsterTextCsv.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo::test {

namespace fs = std::filesystem;

// Help rows: keys interleaved, one differing only in case, so both the
// filter and the table order show.
inline const char* kHelpTable =
    "id,scene,img,title,text\n"
    "1,kelbo,,そだてかた,てをタップ\n"
    "2,collection,,ずかんとは,あつめたキャラ\n"
    "3,kelbo_info,,くわしく,みつけたかず\n"
    "4,collection,,？？？とは,まだみていない\n"
    "5,Collection,,おおもじ,でない\n"
    "6,collection,,じょうほう,ボタンでくわしく\n"
    "7,kelbo,,ごはん,おなかがすいたら\n"
    "8,collection,,パーセント,あつめたわりあい\n"
    "9,collection,,スクロール,うえしたに\n"
    "10,collection,,もどる,メインへ\n";

inline const char* kMonsterTable =
    "1,ころんとした_タマゴ\n"
    "7,マヨと_ホイップの_なかよし\n"
    "16,きらきら\n";

inline std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ScreenWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = FreshDir("coll_data");
    NewHeadlessWorld(dataDir);

    resDir = FreshDir("coll_res");
    for (int id = 1; id <= 18; ++id) {
      Touch("Images/kelbo/char" + std::to_string(id) + ".png");
      Touch("Images/kelbo/hand" + std::to_string(id) + ".png");
    }
    for (const char* p : {"Images/icon/r2.png", "Images/icon/r3.png", "Images/icon/IconNull.png"}) Touch(p);
    for (int i = 1; i <= 5; ++i) Touch("Images/ui/playGuide" + std::to_string(i) + ".png");
    Write("Csv/help.csv", kHelpTable);
    Write("Csv/monsterText.csv", kMonsterTable);
    std::vector<std::string> roots{resDir};
    for (auto& r : Resources::Roots()) roots.push_back(r);
    Resources::SetRoots(roots);

    Sound::LoadBgm("bgm", "bgm_home");
    Sound::LoadSe("key1", "snd_hit1");
    Sound::LoadSe("hit", "snd_hit1");
    Sound::LoadSe("up", "se_up");

    GameObject* fader = Engine::Get().CreatePersistentObject("FadeManager");
    fader->AddBehaviour(Registry::Get().Create("FadeManager"));
  }

  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::remove_all(resDir, ec);
  }

  // The record of a game that has seen these characters, saved to its file.
  PlayerData& GiveRecord(std::vector<BookClass> book) {
    auto record = std::make_shared<PlayerData>();
    record->charId = 4;
    record->generationNum = 2;
    record->total_tap_chara_life = 300;
    record->bookList = std::move(book);
    DataBank::Open().Store(App::PlayerKey(), record);
    DataBank::Open().Save(App::PlayerKey());
    return *record;
  }
  std::string SaveFile() const { return DataBank::Open().FilePath(App::PlayerKey()); }

  void Open(const std::string& scene) {
    Engine::Get().LoadScene(scene);
    Engine::Get().RunFrames(2);
  }

  // Runs frames until the fader has carried out its change, then one more so
  // that the new screen has started.
  void AwaitScene(const std::string& scene) {
    Engine& e = Engine::Get();
    for (int i = 0; i < 90 && (FadeManager::Instance()->isFading || e.HasPendingSceneChange()); ++i) e.Step();
    e.Step();
    ASSERT_EQ(e.ActiveSceneName(), scene);
  }

  // As the driver's press: the object by name or path, an active one first.
  bool Press(const std::string& path) {
    Engine& e = Engine::Get();
    return test::Press(DriverLookup::Find(e, path));
  }

  GameObject* Obj(const std::string& path) {
    GameObject* o = Engine::Get().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  std::string Text(const std::string& path) {
    GameObject* o = Obj(path);
    return o ? o->Text() : std::string();
  }
  std::string Image(const std::string& path) {
    GameObject* o = Obj(path);
    return o && o->sprite ? o->sprite->image : std::string();
  }

  // Sounds started since the last call, as "key/channel".
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& s : Engine::Get().TakeSoundStarts()) out.push_back(s.key + "/" + std::to_string(s.channel));
    return out;
  }

  // Error lines other than those of pictures and behaviours that other parts
  // of the game have not made yet.
  std::vector<std::string> UnexpectedErrors() const {
    std::vector<std::string> out;
    for (auto& l : Log::Lines()) {
      if (l.level != Log::Level::Error) continue;
      if (l.text.rfind("missing image", 0) == 0 || l.text.rfind("unknown behaviour", 0) == 0) continue;
      out.push_back(l.text);
    }
    return out;
  }

  std::string dataDir;
  std::string resDir;

 private:
  void Touch(const std::string& rel) { Write(rel, ""); }
  void Write(const std::string& rel, const std::string& text) { test::WriteUnder(resDir, rel, text); }
};

}  // namespace kelbo::test
