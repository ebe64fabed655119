#pragma once
// Whether a font can draw the game: every kana, the common punctuation and
// the kanji taught first. A font without them draws boxes, so the game
// refuses to start with it rather than show an unreadable screen.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace kelbo {

class FontCheck {
 public:
  // The first character the font has no glyph for, as UTF-8; "" when none.
  static std::string FirstMissing(TTF_Font* font);
  // Opens the file (TTF must be initialised) and checks it; false with a
  // one-line reason that names the file.
  static bool Check(const std::string& file, int index, std::string* why);
};

}  // namespace kelbo
