#pragma once
// UTF-8 text walked by character (code point), by one rule everywhere: a lead
// byte gives the length of its sequence, clipped at the end of the text; any
// other byte is a character of its own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelbo {

// Byte length of the character starting at byte i of s.
size_t Utf8CharLength(std::string_view s, size_t i);

// Calls fn(std::string_view character) for each character of s in order;
// stops early when fn returns false.
template <class Fn>
void ForEachUtf8Char(std::string_view s, Fn&& fn) {
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8CharLength(s, i);
    if (!fn(s.substr(i, n))) return;
    i += n;
  }
}

std::vector<std::string> Utf8Chars(std::string_view s);

}  // namespace kelbo
