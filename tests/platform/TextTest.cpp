// The window backend's type: a Japanese font is found and lines wrap by
// Japanese rules. Runs under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/SdlBackend.h"

namespace kelbo {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads both variables when its video and audio start, so they have to be set before Init;
    // the final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    ASSERT_TRUE(backend_.Init(&why)) << why;
  }
  SdlBackend backend_;
};

TEST_F(TextTest, AJapaneseFontIsFoundThroughFontconfig) {
  // Starts out of range, so the last check passes only if FindFontFile wrote an index.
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
    // Steps of 7 px from 60 to 235 give 26 widths, which moves the break points through each text.
    for (int width = 60; width <= 240; width += 7) {
      auto lines = backend_.WrapText(text, 20, width);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i == 0 || lines[i].empty()) continue;
        // With start position 0, rfind can match only at the line's first byte, so this is a plain
        // starts-with test.
        for (const auto& c : closing)
          EXPECT_NE(lines[i].rfind(c, 0), 0u) << "line " << i << " of \"" << text << "\" at " << width << " px";
      }
      EXPECT_EQ(joined, text);  // wrapping loses and adds nothing
    }
  }
}

TEST_F(TextTest, LineBreaksInTheTextAreKept) {
  // Width 0 must not wrap: the second line keeps its spaces and stays whole.
  auto lines = backend_.WrapText("ふしぎな タマゴ。\nときどき おとが する。", 20, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "ときどき おとが する。");
}

}  // namespace
}  // namespace kelbo
