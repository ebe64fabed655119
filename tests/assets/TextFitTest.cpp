// Every row of every text table, laid out in the label that shows it at both
// type sizes and a few window scales, stays inside its box and breaks only
// between words. Stories are checked at every typed length, as they show
// while they type.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/Options.h"
#include "story/CsvTable.h"
#include "story/DialogueController.h"
#include "raising/Word.h"
#include "story/TextControllerMonster.h"
#include "driver/DriverRun.h"
#include "support/TextFit.h"
#include "support/World.h"

namespace kelbo {
namespace {

nlohmann::json Layout(const std::string& scene) {
  return nlohmann::json::parse(test::ReadBytes(std::string(KELBO_SOURCE_DIR) + "/assets/Scenes/" + scene + ".json"));
}

std::vector<CsvRow> Table(const std::string& name) {
  // The names of the characters and their stages live in the code's own table.
  if (name == "charNameList" || name == "charTypeList") {
    std::vector<CsvRow> rows;
    for (int id = 1; id <= Word::allCharNum; ++id)
      rows.push_back({std::to_string(id),
                      name == "charNameList" ? Word::charNameList.at(id) : Word::charTypeList.at(id)});
    return rows;
  }
  auto rows = SplitCsvText(test::ReadBytes(std::string(KELBO_SOURCE_DIR) + "/assets/Csv/" + name + ".csv"));
  rows.erase(rows.begin());  // the column names
  return rows;
}

std::string Story(const std::string& cell) { return DialogueShown(cell, DialogueLength(cell)); }
std::string Plain(const std::string& cell) { return cell; }
std::string Speaker(const std::string& cell) {
  return cell == TextControllerMonster::MON_NAME ? TextControllerMonster::MON_NAME_SHOWN : cell;
}
std::string Underscores(const std::string& cell) {
  std::string s = cell;
  for (char& c : s)
    if (c == '_') c = '\n';
  return s;
}

// Where each column shows: the label, the box it must stay in (a sprite, less
// a margin for its rim), or the object it must stay above.
struct Column {
  const char* table;
  int column;
  std::function<std::string(const std::string&)> shown;
  const char* scene;
  const char* label;
  const char* box;
  float margin;
  bool typed;              // shown while typing: every length is checked
  const char* above = "";  // no box: stays above this sprite (and inside the stage's sides)
  test::TextBox stage{};   // neither: this part of the stage
};

const Column kColumns[] = {
    {"story", 5, Story, "SPEAK", "mesWindow/TextMes", "mesWindow", 12, true},
    {"story", 4, Plain, "SPEAK", "mesWindow/HeadInfo/TextName", "mesWindow/HeadInfo", 4, false},
    {"monster_story", 5, Story, "SPEAK_MON", "mesWindow/TextMes", "mesWindow", 12, true},
    {"monster_story", 4, Speaker, "SPEAK_MON", "mesWindow/NamePlate/TextName", "mesWindow/NamePlate", 4, false},
    {"help", 3, Plain, "HELP", "Loop Vertical Scroll Rect Help/HelpCellTemplate/TextHelpTitle",
     "Loop Vertical Scroll Rect Help/HelpCellTemplate", 6, false},
    {"help", 4, Plain, "HELP", "Loop Vertical Scroll Rect Help/HelpCellTemplate/TextHelpMes",
     "Loop Vertical Scroll Rect Help/HelpCellTemplate", 6, false},
    {"monsterText", 1, Underscores, "KELBO_INFO", "TextDesc", "", 6, false, "ButtonCollect"},
    {"charNameList", 1, Plain, "KELBO", "NamePlate/TextCharName", "NamePlate", 8, false},
    {"charTypeList", 1, Plain, "KELBO", "TextCharType", "", 0, false, "", {70, 330, 600, 700}},
    {"charNameList", 1, Plain, "KELBO_INFO", "TextCharName", "", 0, false, "", {76, 404, 600, 672}},
    {"charNameList", 1, Plain, "COLLECTION", "Loop Vertical Scroll Rect Kelbo/KelboCellTemplate/TextKelboName",
     "Loop Vertical Scroll Rect Kelbo/KelboCellTemplate", 6, false},
    // Beside the picture, above the count beneath it.
    {"charNameList", 1, Plain, "RECORDS", "PanelRecords/TextRecordMostFoundName", "", 0, false, "",
     {200, 440, 205, 285}},
};

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    ASSERT_TRUE(backend_.Init(&why)) << why;
    test::NewHeadlessWorld(test::FreshDir("text_fit"));
  }
  SdlBackend backend_;
};

TEST_F(TextFitTest, EveryTableRowFitsItsBoxAtBothSizes) {
  // The stage at its design size, the usual window and a phone's pixels.
  const float scales[] = {1.f, 1.125f, 2.25f};
  int checked = 0;
  float fullest = 0.f;
  std::string fullestWhat;
  for (bool large : {false, true}) {
    if (large) Options::NextTextSize();
    ASSERT_FLOAT_EQ(Options::TextScale(), large ? 1.25f : 1.f);
    for (const Column& c : kColumns) {
      const nlohmann::json layout = Layout(c.scene);
      test::TextBox box;
      if (c.stage.right > 0) {
        box = c.stage;
      } else if (*c.box) {
        auto b = test::PlaceInLayout(layout, c.box);
        ASSERT_TRUE(b) << c.scene << " has no " << c.box;
        box = test::SpriteBox(*b, c.margin);
      } else {
        auto b = test::PlaceInLayout(layout, c.above);
        ASSERT_TRUE(b) << c.scene << " has no " << c.above;
        box = {c.margin, 480.f - c.margin, test::SpriteBox(*b, 0).top + c.margin, 720.f};
      }
      for (const CsvRow& row : Table(c.table)) {
        ASSERT_GT(row.size(), static_cast<size_t>(c.column)) << c.table << " row " << row[0];
        const std::string cell = row[static_cast<size_t>(c.column)];
        if (cell.empty()) continue;
        std::vector<std::string> texts;
        if (c.typed)
          for (int n = 1; n <= DialogueLength(cell); ++n) texts.push_back(DialogueShown(cell, n));
        else
          texts.push_back(c.shown(cell));
        for (float scale : scales)
          for (const std::string& text : texts) {
            if (text.empty()) continue;
            const auto r = test::FitLabel(backend_, layout, c.label, text, box, Options::TextScale(), scale);
            ++checked;
            EXPECT_EQ(r.fault, "") << c.table << " row " << row[0] << " (" << (large ? "large" : "normal")
                                   << " type, " << scale << " px a unit) in " << c.label << ", " << r.lines.size()
                                   << " lines: \"" << text << "\"";
            const float fill = (r.drawn.top - r.drawn.bottom) / (box.top - box.bottom);
            if (large && r.fault.empty() && fill > fullest) {
              fullest = fill;
              const float lineH = (r.drawn.top - r.drawn.bottom) / static_cast<float>(r.lines.size());
              char buf[160];
              std::snprintf(buf, sizeof buf, "%.0f%% of its height, %.0f%% of its width, %zu of %d lines, at %g px a unit",
                            fill * 100.f, (r.drawn.right - r.drawn.left) / (box.right - box.left) * 100.f,
                            r.lines.size(), static_cast<int>((r.drawn.top - box.bottom) / lineH), scale);
              fullestWhat = std::string(c.label) + " (" + c.table + " row " + row[0] + "): " + buf;
            }
          }
      }
    }
  }
  EXPECT_GT(checked, 1000);
  // The fullest box at the large size, for whoever tunes the layouts.
  std::printf("fullest box at the large size: %s\n", fullestWhat.c_str());
}

}  // namespace
}  // namespace kelbo
