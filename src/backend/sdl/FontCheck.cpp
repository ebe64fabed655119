/*
 * Tests a font file from cheapest to dearest, path first, then opening it, then looking up each
 * required character, and stops at the first failure with a reason that ends in the same hint.
 */
#include "backend/sdl/FontCheck.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

namespace kelbo {
namespace {

// Covers code points up to U+FFFF, since three bytes are the longest form built here: U+3042
// becomes E3 81 82.
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

const std::vector<char32_t>& Required() {
  // Built on the first call and kept, so later checks reuse it; its order decides which missing
  // character gets reported.
  static const std::vector<char32_t> chars = [] {
    std::vector<char32_t> v;
    for (char32_t c = 0x3041; c <= 0x3093; ++c) v.push_back(c);  // hiragana ぁ..ん
    for (char32_t c = 0x30A1; c <= 0x30F6; ++c) v.push_back(c);  // katakana ァ..ヶ
    for (char32_t c : std::u32string(U"ー・、。「」！？")) v.push_back(c);
    // The eighty kanji of the first school year.
    for (char32_t c : std::u32string(U"一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森"
                                     U"人水正生青夕石赤千川先早草足村大男竹中虫町天田土二日入年白八百文木本名目立力林六"))
      v.push_back(c);
    return v;
  }();
  return chars;
}

}  // namespace

std::string FontCheck::FirstMissing(TTF_Font* font) {
  for (char32_t c : Required())
    if (!TTF_GlyphIsProvided32(font, c)) return Utf8(c);
  return {};
}

bool FontCheck::Check(const std::string& file, int index, std::string* why) {
  const std::string hint = "; install fonts-ipafont-gothic or set KELBO_FONT to a Japanese font file";
  if (file.empty()) {
    *why = "no font found" + hint;
    return false;
  }
  // With an error code these queries return false instead of throwing, so a path that cannot be
  // examined ends up reported as not existing.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    *why = "the font file " + file + " is a folder, not a font file" + hint;
    return false;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    *why = "the font file " + file + " does not exist" + hint;
    return false;
  }
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 24, index);
  if (!font) {
    *why = "cannot open the font " + file + " (" + TTF_GetError() + ")" + hint;
    return false;
  }
  // The result is a string of its own, so the font can be closed before the branch and neither
  // outcome leaks it.
  std::string missing = FirstMissing(font);
  TTF_CloseFont(font);
  if (!missing.empty()) {
    *why = "the font " + file + " cannot draw Japanese (no \"" + missing + "\")" + hint;
    return false;
  }
  return true;
}

}  // namespace kelbo
