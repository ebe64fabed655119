#pragma once
// A headless world for the advert and settings screens: the fader as the
// first scene would leave it, the title's sound keys, and a saved player
// record well into a game (so no opening story is due).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/BtnAddMove.h"
#include "ads/RewardSceneMgr.h"
#include "core/App.h"
#include "core/Cryptor.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "adservice/AdService.h"
#include "engine/Engine.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "raising/KelboMgr.h"
#include "shell/FadeManager.h"
#include "sound/ConfigMgr.h"
#include "sound/Sound.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo::test {

class AdsWorld : public ::testing::Test {
 protected:
  void SetUp() override { MakeWorld(std::make_unique<HeadlessBackend>()); }

  void TearDown() override {
    DataBank::Open().Clear();
    Storage::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void MakeWorld(std::unique_ptr<HeadlessBackend> b) {
    backend = b.get();
    dir = FreshDir("ads");
    NewHeadlessWorld(std::move(b), dir);

    Sound::LoadBgm("bgm", "bgm_home");
    Sound::LoadBgm("bgmNone", "bgm_none");
    Sound::LoadSe("key1", "snd_hit1");
    Sound::LoadSe("hit", "snd_hit1");
    Sound::LoadSe("up", "se_up");

    auto record = std::make_shared<PlayerData>();
    record->charId = 7;
    record->generationNum = 3;
    record->total_tap_game = 500;
    record->total_tap_chara_life = 120;
    record->tap_current_chara = 40;
    record->friend_rate = 70.f;
    record->hunger_rate = 20.f;
    record->storyList = {1, 107};  // the opening and this rare character's story, seen
    record->bookList = {BookClass{1, false, 3}, BookClass{7, true, 1}};
    DataBank::Open().Store(App::PlayerKey(), record);
    App::saveData();

    GameObject* fader = Engine::Get().CreatePersistentObject("FadeManager");
    fader->AddBehaviour(Registry::Get().Create("FadeManager"));
    Engine::Get().Step();
    Engine::Get().TakeSoundStarts();
  }

  static Engine& E() { return Engine::Get(); }
  static PlayerData& Record() { return *App::getPlayerData(); }

  // The record as the save file holds it.
  static PlayerData SavedRecord() {
    std::ifstream in(DataBank::Open().FilePath(App::PlayerKey()), std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes plain = Cryptor::Decrypt(bytes);
    return PlayerData::FromJson(std::string(plain.begin(), plain.end()));
  }

  // A press on the active button of that name, as a player's tap.
  static bool Press(const std::string& name) {
    GameObject* o = E().Find(name, Match::Shown);
    return o && test::Press(o);
  }
  static bool Shown(const std::string& name) { return E().Find(name, Match::Shown) != nullptr; }

  static void Open(const std::string& scene) {
    E().LoadScene(scene);
    E().Step();
  }

  // Runs frames until the condition holds; false after maxFrames.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      E().Step();
    }
    return done();
  }

  static std::vector<std::string> Keys(const std::vector<SoundStart>& starts, const std::string& kind) {
    std::vector<std::string> out;
    for (auto& s : starts)
      if (s.kind == kind) out.push_back(s.key);
    return out;
  }

  HeadlessBackend* backend = nullptr;
  std::string dir;
};

}  // namespace kelbo::test
