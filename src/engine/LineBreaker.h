#pragma once
// Lines of Japanese (and spaced) text that fit a width. A line never starts
// with closing punctuation or a small kana (they hang on the line they close)
// and never ends with an opening bracket (it moves to the next line); text
// written with spaces breaks at its spaces and phrase ends, so words stay
// whole; other text fills its lines character by character. "\n" always
// breaks.
#include <functional>
#include <string>
#include <vector>

namespace kelbo {

// Width of a piece of text, in the unit of maxWidth (the window: pixels).
using TextWidth = std::function<int(const std::string&)>;

// maxWidth <= 0 (or no measure): one line per paragraph.
std::vector<std::string> BreakLines(const std::string& text, int maxWidth, const TextWidth& width);

}  // namespace kelbo
