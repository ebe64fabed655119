/*
 * Splits UTF-8 text into characters by lead byte alone. Following bytes are not checked, so E3 41
 * 42 still counts as one three-byte character.
 */
#include "engine/Utf8.h"

#include <algorithm>

namespace kelbo {

size_t Utf8CharLength(std::string_view s, size_t i) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  size_t n = b >= 0xF0 && b <= 0xF7 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC0 && b <= 0xDF ? 2 : 1;
  return std::min(n, s.size() - i);
}

std::vector<std::string> Utf8Chars(std::string_view s) {
  std::vector<std::string> out;
  ForEachUtf8Char(s, [&](std::string_view c) {
    out.emplace_back(c);
    return true;
  });
  return out;
}

}  // namespace kelbo
