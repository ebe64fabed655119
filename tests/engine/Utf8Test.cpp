/*
 * Checks that Utf8Chars gives one string per character, and that damaged or cut-off bytes come out
 * as entries of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace kelbo {
namespace {

using Chars = std::vector<std::string>;

// The literals break after \x80 and \xF8 because the hex escape would otherwise take the following
// a as a digit.
TEST(Utf8Test, TextSplitsIntoCharactersAndDamagedBytesStandAlone) {
  const struct {
    const char* what;
    std::string in;
    Chars out;
  } cases[] = {
      {"plain", "ab", {"a", "b"}},
      {"kana", "\u3042a\u3044", {"\u3042", "a", "\u3044"}},
      {"outside the basic plane", "\U0001F600!", {"\U0001F600", "!"}},
      {"two-byte", "\u00e9x", {"\u00e9", "x"}},
      {"stray continuation byte", "\x80" "a", {"\x80", "a"}},
      {"byte no sequence starts with", "\xF8" "a", {"\xF8", "a"}},
      {"sequence cut at the end", "a\xE3\x81", {"a", "\xE3\x81"}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Chars(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace kelbo
