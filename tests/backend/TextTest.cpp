// The window backend's type: a Japanese font is found and lines wrap by
// Japanese rules. Runs under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "backend/sdl/SdlBackend.h"

namespace kelbo {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    ASSERT_TRUE(backend_.Init(&why)) << why;
  }
  SdlBackend backend_;
};

TEST_F(TextTest, AJapaneseFontIsFoundThroughFontconfig) {
  int index = -1;
  std::string file = SdlBackend::FindFontFile(&index);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_GE(index, 0);
}

TEST_F(TextTest, WrappedLinesNeverStartWithClosingPunctuation) {
  const std::set<std::string> closing = {"。", "、", "」", "！", "？", "ー", "っ"};
  const std::string texts[] = {
      "きょうは いい てんきですね。おさんぽに いきましょう！",
      "「タマゴポン」が うまれた。みんな、よろこんでいるよ。",
      "あいうえおかきくけこ、さしすせそ。たちつてと」なにぬねの？",
  };
  for (const auto& text : texts) {
    for (int width = 60; width <= 240; width += 7) {
      auto lines = backend_.WrapText(text, 20, width);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i == 0 || lines[i].empty()) continue;
        for (const auto& c : closing)
          EXPECT_NE(lines[i].rfind(c, 0), 0u) << "line " << i << " of \"" << text << "\" at " << width << " px";
      }
      EXPECT_EQ(joined, text);  // wrapping loses and adds nothing
    }
  }
}

// Texts written with spaces between phrases break at a space (or after a
// mark ending a phrase), so no word is cut ("ふえ/ます", "コ/ンボ"); the
// space ends the line it breaks.
TEST_F(TextTest, SpacedTextBreaksAtTheLastSpaceThatFits) {
  const std::string texts[] = {
      "同じ 手を すばやく タップしつづけると コンボになって 手が ふえます。進化するほど たくさん ふえます。",
      "左右の 手を タップすると タップ数が ふえます。あと何回で 進化するかは まんなかの 数字で わかります。",
  };
  for (const auto& text : texts) {
    // From about two words a line (every word fits) to most of the text.
    for (int width = 160; width <= 460; width += 13) {
      auto lines = backend_.WrapText(text, 20, width);
      ASSERT_GT(lines.size(), 1u) << width;
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i + 1 < lines.size()) {
          const bool endsPhrase = lines[i].back() == ' ' || lines[i].ends_with("。") || lines[i].ends_with("、");
          EXPECT_TRUE(endsPhrase) << "line " << i << " \"" << lines[i] << "\" at " << width << " px";
        }
      }
      EXPECT_EQ(joined, text);
    }
  }
  // A word wider than the line still breaks by character, by the punctuation rule.
  auto lines = backend_.WrapText("あ タップしつづけると。", 20, 70);
  ASSERT_GE(lines.size(), 3u);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i].rfind("。", 0), 0u) << lines[i];
}

TEST_F(TextTest, LineBreaksInTheTextAreKept) {
  auto lines = backend_.WrapText("ふしぎな タマゴ。\nときどき おとが する。", 20, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "ときどき おとが する。");
}

}  // namespace
}  // namespace kelbo
