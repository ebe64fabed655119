// Line breaking by its rules, with every character one unit wide (so the
// cases read as counts of characters).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LineBreaker.h"
#include "engine/Utf8.h"

namespace kelbo {
namespace {

using Lines = std::vector<std::string>;

// Passed to BreakLines as its measure. It counts characters, not bytes: "あいうえ" measures 4 although
// it takes 12 bytes in UTF-8.
int CharCount(const std::string& s) { return static_cast<int>(Utf8Chars(s).size()); }

TEST(LineBreakerTest, LinesFitAndFollowTheJapaneseRules) {
  const struct {
    const char* what;
    std::string text;
    // In CharCount's units; 0 sets no limit. A line can exceed it: "ab cd " keeps its trailing
    // space and is 6 long at width 5.
    int width;
    Lines lines;
  } cases[] = {
      {"fills by character", "あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
      {"a full stop hangs on the line it ends", "あいうえ。お", 4, {"あいうえ。", "お"}},
      {"a small kana never starts a line", "あいうえっお", 4, {"あいうえっ", "お"}},
      {"an opening bracket moves to the next line", "あいう「え」", 4, {"あいう", "「え」"}},
      {"spaced words stay whole", "ab cd ef", 5, {"ab cd ", "ef"}},
      {"line breaks in the text are kept", "あい\nう", 10, {"あい", "う"}},
      {"no width: one line per paragraph", "あいうえお\nか", 0, {"あいうえお", "か"}},
      {"empty text is one empty line", "", 4, {""}},
  };
  // EXPECT, not ASSERT, so one failing row doesn't stop the later ones; the streamed text says
  // which row failed.
  for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, CharCount), c.lines) << c.what;
}

}  // namespace
}  // namespace kelbo
