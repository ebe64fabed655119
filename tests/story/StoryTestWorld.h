#pragma once
// A clean headless world for story tests: fresh save directory with a new
// player record in the bank, empty story tables and directors, and an asset
// folder of the test's own searched before the game's (so a test can ship its
// own small tables while the real overlay layouts are used).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "sound/Sound.h"
#include "story/BaseCsv.h"
#include "story/CSVLoaderStory.h"
#include "story/CSVLoaderStoryMonster.h"
#include "story/HelpCsv.h"
#include "story/MonsterTextCsv.h"
#include "story/StoryAnim.h"
#include "story/StoryAnimMonster.h"
#include "story/TextController.h"
#include "story/TextControllerMonster.h"
#include "story/TriggerHuntNum.h"
#include "story/TriggerScene.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo::test {

class StoryWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshDir("story");
    std::filesystem::create_directories(dir + "/data");
    NewHeadlessWorld(dir + "/data");
    record = std::make_shared<PlayerData>();
    DataBank::Open().Store(App::PlayerKey(), record);
    std::vector<std::string> roots{dir + "/assets"};
    for (const auto& r : Resources::Roots()) roots.push_back(r);
    Resources::SetRoots(roots);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Writes a file under the test's asset folder ("Csv/story.csv").
  void WriteAsset(const std::string& rel, const std::string& text) { test::WriteUnder(dir + "/assets", rel, text); }

  // A story table of the given rows: story id, character id, name, message,
  // staging, music, head-plate flag (10 cells each).
  struct Line {
    int story;
    std::string charId, name, mes, anim, bgm, hideHead;
  };
  void WriteStories(const std::vector<Line>& lines) {
    std::string text = "id,scene,bg,char,name,mes,anim,bgm,memo,hideHead\n";
    int n = 0;
    for (const auto& l : lines)
      text += std::to_string(++n) + "," + std::to_string(l.story) + ",0," + l.charId + "," + l.name + "," + l.mes +
              "," + l.anim + "," + l.bgm + ",," + l.hideHead + "\n";
    WriteAsset("Csv/story.csv", text);
  }
  void WriteMonsterStories(const std::vector<Line>& lines) {
    std::string text = "id,scene,bg,char,name,mes,anim,bgm\n";
    int n = 0;
    for (const auto& l : lines)
      text += std::to_string(++n) + "," + std::to_string(l.story) + ",0," + l.charId + "," + l.name + "," + l.mes +
              "," + l.anim + "," + l.bgm + "\n";
    WriteAsset("Csv/monster_story.csv", text);
  }

  static Engine& E() { return Engine::Get(); }
  static void Frames(int n) { Engine::Get().RunFrames(n); }
  static void Tap() {
    test::Send({InputEvent::Kind::Tap});
    Engine::Get().Step();
  }
  // Runs frames until game time has passed t (a few frames at most beyond it).
  static void RunUntil(double t) {
    while (Engine::Get().Time() < t - 1e-9) Engine::Get().Step();
  }

  static GameObject* Obj(const std::string& name) { return Engine::Get().Find(name); }
  static std::string TextOf(const std::string& name) {
    GameObject* o = Engine::Get().Find(name);
    return o ? o->Text() : "<no " + name + ">";
  }
  static TextController* Talk() {
    GameObject* o = Engine::Get().Find("StoryChar");
    return o ? o->Get<TextController>() : nullptr;
  }
  static TextControllerMonster* MonsterTalk() {
    GameObject* o = Engine::Get().Find("MonsterChar");
    return o ? o->Get<TextControllerMonster>() : nullptr;
  }

  std::string dir;
  std::shared_ptr<PlayerData> record;
};

}  // namespace kelbo::test
