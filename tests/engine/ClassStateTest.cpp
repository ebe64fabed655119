#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "raising/KelboMgr.h"
#include "shell/FadeManager.h"
#include "story/HelpCsv.h"
#include "story/StoryAnim.h"
#include "support/World.h"

namespace kelbo {
namespace {

int g_count = 3;
std::string g_name = "start";
std::vector<int> g_list{1, 2};
KELBO_CLASS_STATE(ClassStateFixture, g_count, g_name, g_list);
int g_other = 7;
KELBO_CLASS_STATE(ClassStateOther, g_other);

TEST(ClassStateTest, ResetsPutStaticsBackToTheirProgramStartValuesForOneOwnerOrAll) {
  g_count = 9;
  g_name = "changed";
  g_list.push_back(3);
  g_other = 8;
  ClassState::Reset("ClassStateFixture");
  EXPECT_EQ(g_count, 3);
  EXPECT_EQ(g_name, "start");
  EXPECT_EQ(g_list, (std::vector<int>{1, 2}));
  EXPECT_EQ(g_other, 8) << "another owner keeps its values";

  g_count = 0;
  ClassState::ResetAll();
  EXPECT_EQ(g_count, 3);
  EXPECT_EQ(g_other, 7);
}

// What a played game leaves in class-wide state is gone after the world reset
// that every test world uses.
TEST(ClassStateTest, TheWorldResetClearsWhatAGameLeftBehind) {
  namespace fs = std::filesystem;
  std::string res = test::FreshDir("class_state_res");
  fs::create_directories(res + "/Csv");
  std::ofstream(res + "/Csv/help.csv") << "id,scene,img,title,text\n1,kelbo,,a,b\n";
  test::NewHeadlessWorld();
  Resources::SetRoots({res});

  GameObject* holder = Engine::Get().CreatePersistentObject("Tables");
  holder->AddBehaviour(Registry::Get().Create("HelpCsv"));
  holder->AddBehaviour(Registry::Get().Create("FadeManager"));
  Engine::Get().Step();
  ASSERT_EQ(HelpCsv::getLength(), 2);
  ASSERT_NE(FadeManager::Instance(), nullptr);
  App::isMenuActive = true;
  App::isSpeakActive = true;
  App::helpScene = "kelbo";
  KelboMgr::CharId = 5;
  KelboMgr::TextNextCount = holder;
  StoryAnim::TapActive = false;

  test::NewHeadlessWorld();
  EXPECT_EQ(HelpCsv::getLength(), 0);
  EXPECT_EQ(HelpCsv::getCsvData(1, HelpCsv::titleIndex), "");
  EXPECT_TRUE(App::OnClickcheck(false));
  EXPECT_FALSE(App::helpScene.has_value());
  EXPECT_EQ(KelboMgr::CharId, 0);
  EXPECT_FALSE(KelboMgr::TextNextCount);
  EXPECT_TRUE(StoryAnim::TapActive);
  Log::Clear();
  EXPECT_EQ(FadeManager::Instance(), nullptr);
  std::error_code ec;
  fs::remove_all(res, ec);
}

}  // namespace
}  // namespace kelbo
