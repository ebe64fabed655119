// The reading and motion options on the settings screen and in their own
// file beside the save.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "shell/Options.h"

namespace kelbo {
namespace {

// Fixture that compares the options file and the save as raw text, so a change to either is
// noticed even when the parsed values would be equal.
class OptionsTest : public test::AdsWorld {
 protected:
  // Binary mode keeps the bytes exact. A missing file reads as an empty string.
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string SaveBytes() { return FileText(DataBank::Open().FilePath(App::PlayerKey())); }
  // The temporary stream closes at the end of its statement, so the text is on disk before Reset
  // makes the next reader load the file again.
  static void WriteOptions(const std::string& text) {
    std::ofstream(Options::FilePath(), std::ios::binary) << text;
    Options::Reset();
  }
  static std::string Text(const char* name) { return E().Find(name)->Text(); }
  static void OpenConfig() {
    Open("CONFIG");
    ASSERT_EQ(E().ActiveSceneName(), "CONFIG");
  }
};

// Each press moves to the next choice, wrapping; the file follows every press
// and the save's bytes never change.
TEST_F(OptionsTest, EachButtonStepsThroughItsChoicesAndOnlyTheOptionsFileChanges) {
  // The two lists run in parallel: shown[i] is the label for stored[i], and index 0 is the
  // default.
  struct Case {
    const char* button;
    const char* label;
    const char* key;
    std::vector<std::string> shown;
    std::vector<nlohmann::json> stored;
  };
  const Case cases[] = {
      {"ButtonTextSize", "TextConfigTextSize", "textSize", {"ふつう", "おおきい"}, {"normal", "large"}},
      {"ButtonTextSpeed", "TextConfigTextSpeed", "textSpeed", {"ふつう", "はやい", "すぐ"},
       {"normal", "fast", "instant"}},
      {"ButtonReduceMotion", "TextConfigReduceMotion", "reduceMotion", {"OFF", "ON"}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    // Taken before the screen opens, so a write caused by opening it would be caught as well as
    // one caused by a press.
    const std::string save = SaveBytes();
    OpenConfig();
    EXPECT_EQ(Text(c.label), c.shown[0]);
    // The loop makes as many presses as there are choices, so the last one wraps. With three
    // choices the expected indexes are 1, 2, 0.
    for (size_t press = 1; press <= c.shown.size(); ++press) {
      ASSERT_TRUE(Press(c.button));
      const size_t at = press % c.shown.size();
      EXPECT_EQ(Text(c.label), c.shown[at]) << "after " << press << " presses";
      const nlohmann::json file = nlohmann::json::parse(FileText(Options::FilePath()));
      EXPECT_EQ(file.at(c.key), c.stored[at]);
      EXPECT_EQ(file.size(), 3u) << "all three keys are written";
    }
    EXPECT_EQ(SaveBytes(), save) << "the save file is not touched";
    // Read again from the file as at the next start.
    ASSERT_TRUE(Press(c.button));
    // Forgets the options held in memory. The label checked below can then come from the file
    // alone, which holds the choice after the default.
    Options::Reset();
    OpenConfig();
    EXPECT_EQ(Text(c.label), c.shown[1 % c.shown.size()]);
  }
}

TEST_F(OptionsTest, AMissingDamagedOrUnknownFileGivesTheDefaultsALogLineAndIsRewrittenOnTheNextChange) {
  // A null text means that no file is written; logged says whether a log line is expected.
  struct Case {
    const char* what;
    const char* text;
    bool logged;
  };
  // The last two rows mix valid, non-default values with one bad value. All three options must
  // still fall back, so a file is accepted whole or not at all.
  const Case cases[] = {
      {"missing", nullptr, false},
      {"not json", "{\"textSize\": ", true},
      {"not an object", "[1, 2]", true},
      {"unknown size", R"({"textSize": "huge", "textSpeed": "fast", "reduceMotion": true})", true},
      {"wrong type", R"({"textSize": "large", "textSpeed": "fast", "reduceMotion": "yes"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.text) WriteOptions(c.text);
    OpenConfig();
    EXPECT_EQ(Text("TextConfigTextSize"), "ふつう");
    EXPECT_EQ(Text("TextConfigTextSpeed"), "ふつう");
    EXPECT_EQ(Text("TextConfigReduceMotion"), "OFF");
    // A missing file is the normal first start and logs nothing. A damaged one logs a plain line,
    // not an error.
    EXPECT_EQ(Log::Contains("options: "), c.logged);
    EXPECT_FALSE(Log::ContainsError("options")) << "a bad options file is no error of the game";
    if (c.text) EXPECT_EQ(FileText(Options::FilePath()), c.text) << "left as it was until a change";
    // One press moves the speed from "normal" to "fast". The file is then written complete, with
    // defaults for the other two keys and nothing kept from the bad text.
    ASSERT_TRUE(Press("ButtonTextSpeed"));
    const nlohmann::json file = nlohmann::json::parse(FileText(Options::FilePath()));
    EXPECT_EQ(file, (nlohmann::json{{"textSize", "normal"}, {"textSpeed", "fast"}, {"reduceMotion", false}}));
  }
}

// A file that cannot be written leaves the choice for this run and logs it.
TEST_F(OptionsTest, AFileThatCannotBeWrittenKeepsTheChoiceForThisRun) {
  // Opening a path for writing fails when a directory stands there, which gives a reliable write
  // failure on any machine.
  std::filesystem::create_directories(Options::FilePath());  // a folder where the file would go
  OpenConfig();
  ASSERT_TRUE(Press("ButtonTextSize"));
  EXPECT_EQ(Text("TextConfigTextSize"), "おおきい");
  // A failed write is logged as an error, unlike a damaged file on reading, and the screen stays
  // usable.
  EXPECT_TRUE(Log::ContainsError("options: could not write"));
  EXPECT_EQ(E().ActiveSceneName(), "CONFIG");
}

TEST_F(OptionsTest, TheButtonsAskTheGate) {
  OpenConfig();
  ASSERT_TRUE(Press("ButtonMenu"));
  E().Step();
  ASSERT_TRUE(E().scenes().IsLoaded("MENU"));
  for (const char* b : {"ButtonTextSize", "ButtonTextSpeed", "ButtonReduceMotion"})
    ASSERT_TRUE(Press(b)) << b;  // refused while the menu is open
  // The file comes into being with the first change, so its absence proves that none of the three
  // presses got through.
  EXPECT_FALSE(std::filesystem::exists(Options::FilePath()));
  EXPECT_EQ(Text("TextConfigTextSize"), "ふつう");
  EXPECT_EQ(Options::Get().textSize, Options::TextSize::Normal);
}

}  // namespace
}  // namespace kelbo
