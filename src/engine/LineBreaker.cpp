#include "engine/LineBreaker.h"

#include <set>

#include "engine/Utf8.h"

namespace kelbo {
namespace {

// Characters that must not begin a line in Japanese text.
const std::set<std::string>& NoLineStart() {
  static const std::set<std::string> s = {"。", "、", "」", "』", "）", ")", "！", "？", "!", "?", "ー", "…",
                                          "ゃ", "ゅ", "ょ", "っ", "ャ", "ュ", "ョ", "ッ", "ぁ", "ぃ", "ぅ", "ぇ",
                                          "ぉ", "ァ", "ィ", "ゥ", "ェ", "ォ", "・", "：", "％", "，", "．", ",", "."};
  return s;
}
// ...and must not end one.
const std::set<std::string>& NoLineEnd() {
  static const std::set<std::string> s = {"「", "『", "（", "("};
  return s;
}
// Where a line of text written with spaces may break: after a space or a mark
// ending a phrase.
const std::set<std::string>& BreakAfter() {
  static const std::set<std::string> s = {" ", "。", "、", "！", "？", "　"};
  return s;
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& text, int maxWidth, const TextWidth& width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (maxWidth <= 0 || !width) {
      lines.push_back(para);
    } else {
      auto chars = Utf8Chars(para);
      std::string cur;
      // Bytes of cur up to its last break opportunity (after a space or an
      // ending punctuation mark, not at its very start); 0 = none. The one
      // before is kept in case the next character may not start a line.
      size_t afterBreak = 0, beforeThat = 0;
      // Only text written with spaces is broken by phrase; other text fills
      // its lines by character.
      const bool spaced = para.find(' ') != std::string::npos;
      for (size_t i = 0; i < chars.size(); ++i) {
        std::string trial = cur + chars[i];
        const int w = width(trial);
        // A mark that may not start a line cannot follow a break either.
        const bool mayStart = !NoLineStart().count(chars[i]);
        const size_t breakAt = afterBreak == cur.size() && !mayStart ? beforeThat : afterBreak;
        if (w > maxWidth && !cur.empty() && chars[i] == " ") {
          // A space where the line is full hangs on it and ends it.
          lines.push_back(trial);
          cur.clear();
          afterBreak = beforeThat = 0;
        } else if (w > maxWidth && breakAt > 0) {
          // Spaced text breaks at its last opportunity that fits (the space
          // or mark stays on the line it ends), so words stay whole; the rest
          // of the line is tried again with this character on the next one.
          lines.push_back(cur.substr(0, breakAt));
          cur.erase(0, breakAt);
          afterBreak = beforeThat = 0;
          --i;
        } else if (w > maxWidth && !cur.empty() && mayStart) {
          // Keep an opening bracket with what follows it.
          auto cc = Utf8Chars(cur);
          std::string carry;
          if (cc.size() > 1 && NoLineEnd().count(cc.back())) {
            carry = cc.back();
            cur.resize(cur.size() - carry.size());
          }
          lines.push_back(cur);
          cur = carry + chars[i];
          afterBreak = beforeThat = 0;
        } else {
          afterBreak = breakAt;
          cur = trial;  // closing punctuation hangs on the line it closes
          if (spaced && cur.size() > chars[i].size() && BreakAfter().count(chars[i])) {
            beforeThat = afterBreak;
            afterBreak = cur.size();
          }
        }
      }
      lines.push_back(cur);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace kelbo
