// The screen reader's words: every button a player can focus on every layout
// has a spoken label and every layout a spoken name, the table names nothing
// that is not there, and a damaged table leaves buttons read by their text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/BtnLoadData.h"
#include "engine/Announcer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/ScreenReader.h"
#include "story/CsvTable.h"
#include "support/World.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Layouts() {
  std::vector<std::string> names;
  for (auto& f : fs::directory_iterator(fs::path(KELBO_SOURCE_DIR) / "assets" / "Scenes"))
    if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
  return names;
}

// The layout as the game builds it, development buttons and all.
Scene* Build(const std::string& name) {
  test::NewHeadlessWorld(test::FreshDir("spoken"));
  Engine::Get().devMode = true;
  Engine::Get().LoadSceneNow("LOGO", false);
  BtnLoadData().loadData();
  return name == "LOGO" ? const_cast<Scene*>(Engine::Get().scenes().CurrentScreen())
                        : Engine::Get().LoadSceneNow(name, true);
}

TEST(ScreenReaderTest, EveryFocusableButtonOfEveryLayoutHasASpokenLabelAndEveryLayoutAName) {
  const auto names = Layouts();
  ASSERT_GE(names.size(), 10u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    Scene* s = Build(name);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(ScreenReader::ScreenName(name).empty());
    for (GameObject* o : s->AllObjects()) {
      // What the focus ring can land on: a button that does something and is seen.
      if (!o->button || o->button->handler.empty() || (!o->sprite && !o->label)) continue;
      EXPECT_TRUE(ScreenReader::HasEntry(name, o->name())) << o->name();
    }
  }
}

TEST(ScreenReaderTest, EachEntryOfTheTableNamesAnObjectOfItsLayout) {
  const auto text = Resources::LoadText(ScreenReader::kTable);
  ASSERT_TRUE(text);
  const auto rows = SplitCsvText(*text);
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], (CsvRow{"scene", "object", "label", "also"}));
  std::set<std::string> layouts;
  for (const auto& n : Layouts()) layouts.insert(n);
  for (size_t i = 1; i < rows.size(); ++i) {
    const CsvRow& r = rows[i];
    SCOPED_TRACE("line " + std::to_string(i + 1));
    ASSERT_GE(r.size(), 3u);
    EXPECT_FALSE(r[2].empty());
    if (r[0] == "*") continue;  // objects the code adds to any screen
    ASSERT_TRUE(layouts.count(r[0])) << r[0];
    Scene* s = Build(r[0]);
    if (!r[1].empty()) EXPECT_NE(s->Find(r[1]), nullptr) << r[1];
    if (r.size() > 3 && !r[3].empty()) EXPECT_NE(s->Find(r[3]), nullptr) << r[3];
  }
}

TEST(ScreenReaderTest, AButtonIsReadByItsLabelItsShownTextsAndTheStateTheTableNames) {
  Build("CONFIG");
  struct Case {
    const char* button;
    const char* spoken;
  };
  const Case cases[] = {
      {"ButtonBgm", "おんがく ON"},          // its own text is its label: said once
      {"BoxCheckSe", "こうかおんの チェック ON"},
      {"ButtonTextSize", "もじの おおきさ ふつう"},
      {"ButtonMain", "もどる"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenReader::LabelOf(*Engine::Get().Find(c.button)), c.spoken) << c.button;
  Build("KELBO");
  EXPECT_EQ(ScreenReader::LabelOf(*Engine::Get().Find("FoodSet1")), "おにぎり ふつう") << "a plate says its taste";
}

TEST(ScreenReaderTest, AMissingOrDamagedTableLeavesButtonsReadByTheirOwnText) {
  struct Case {
    const char* what;
    const char* table;  // nullptr: no table at all
  };
  const Case cases[] = {
      {"no table", nullptr},
      {"short rows", "scene,object,label,also\nCONFIG,ButtonBgm\nCONFIG\n,,\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build("CONFIG");
    const std::string dir = test::FreshDir("spoken_bad");
    fs::create_directories(dir + "/Scenes");
    if (c.table) std::ofstream(dir + "/Scenes/spoken.csv") << c.table;
    // Only this folder: the shipped table is out of reach.
    Resources::SetRoots({dir});
    EXPECT_EQ(ScreenReader::LabelOf(*Engine::Get().Find("ButtonBgm")), "おんがく");
    EXPECT_EQ(ScreenReader::LabelOf(*Engine::Get().Find("ButtonMain")), "");
    EXPECT_EQ(ScreenReader::ScreenName("CONFIG"), "");
    EXPECT_TRUE(Log::ContainsError("spoken labels")) << Log::LastLine();
    Resources::Reset();
  }
}

}  // namespace
}  // namespace kelbo
