#pragma once
// The raising screen in a clean headless world: a fresh save directory, the
// title's sound keys, the fader, a player record, and the real KELBO layout.
// Tests press its buttons by name and read its labels like a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/BtnLoadData.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "raising/KelboMgr.h"
#include "shell/FadeManager.h"
#include "sound/Sound.h"
#include "story/StoryAnim.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo::test {

class RaisingWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshDir("raising");
    NewHeadlessWorld(dir);
    AddPictureRoot();

    // As the title does.
    Sound::LoadBgm("bgm", "bgm_home");
    Sound::LoadBgm("bgmNone", "bgm_none");
    Sound::LoadSe("key1", "snd_hit1");
    Sound::LoadSe("hit", "snd_hit1");
    Sound::LoadSe("up", "se_up");

    GameObject* fader = Engine::Get().CreatePersistentObject("FadeManager");
    fader->AddBehaviour(Registry::Get().Create("FadeManager"));

    // A new game, with the egg in the book as the start button leaves it,
    // whose opening story has been seen (else the screen would play it).
    BtnLoadData start;
    start.loadData();
    App::UpdateBookList(1);
    App::getPlayerData()->storyList = {1};
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  PlayerData& Record() { return *App::getPlayerData(); }

  // Between the cases of one test: the game state of a fresh visit, same record.
  void NextCase() {
    Log::Clear();
    App::ResetState();
    StoryAnim::ResetForTests();
    KelboMgr::ResetForTests();
  }
  // Away to the title before a started story plays on.
  void Leave() {
    Engine::Get().LoadScene("TOP");
    Engine::Get().Step();
  }

  // The raising screen as the fader brings it in: loaded, created, started.
  void Open() {
    Engine::Get().LoadScene("KELBO");
    Engine::Get().RunFrames(2);
    Engine::Get().TakeSoundStarts();
  }

  GameObject& Obj(const std::string& name) {
    GameObject* o = Engine::Get().Find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  std::string Text(const std::string& name) { return Obj(name).Text(); }
  std::string Image(const std::string& name) { return Obj(name).sprite ? Obj(name).sprite->image : std::string(); }
  bool Shown(const std::string& name) { return Obj(name).ActiveInHierarchy(); }

  bool Press(const std::string& button) { return test::Press(&Obj(button)); }
  // Taps one hand n times, a frame apart (well inside the combo window).
  void Tap(const std::string& button, int n) {
    for (int i = 0; i < n; ++i) {
      Press(button);
      Engine::Get().Step();
    }
  }

  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& s : Engine::Get().TakeSoundStarts())
      out.push_back(s.kind + ":" + s.key + "@" + std::to_string(s.channel));
    return out;
  }

  // How many stories the screen started (App::PlaySpeak writes this line each time).
  int StoriesStarted() const {
    int n = 0;
    for (auto& l : Log::Lines())
      if (l.text == "会話終了処理") ++n;
    return n;
  }

  std::string dir;

 private:
  // The game picks pictures by path; the sprites only keep paths that exist.
  // Stand-ins for every picture the screen switches at run time, behind the
  // real art, so the chosen paths can be read back even before art is built.
  void AddPictureRoot() {
    namespace fs = std::filesystem;
    std::string root = dir + "/pictures";
    std::vector<std::string> paths = {"Images/icon/IconNull", "Images/icon/r2",       "Images/icon/r3",
                                      "Images/ui/arrow_up",   "Images/ui/arrow_down", "Images/item/Null"};
    for (int c = 1; c <= 18; ++c) {
      paths.push_back("Images/kelbo/char" + std::to_string(c));
      paths.push_back("Images/kelbo/hand" + std::to_string(c));
    }
    for (int f = 1; f <= 4; ++f) paths.push_back("Images/item/food" + std::to_string(f) + "_1");
    for (auto& p : paths) {
      fs::path file = fs::path(root) / (p + ".png");
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "";
    }
    std::vector<std::string> roots = Resources::Roots();
    roots.push_back(root);
    Resources::SetRoots(roots);
  }
};

}  // namespace kelbo::test
