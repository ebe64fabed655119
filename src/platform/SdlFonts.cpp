/*
 * Picks one font file and opens it once per requested pixel size. Open stores the path and face
 * index from FindFontFile, At fills a map lazily, and Close closes the fonts and empties the map,
 * so pointers obtained from At are dead after Close.
 */
#include "platform/SdlFonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

#include "BuildConfig.h"
#include "platform/Log.h"

namespace kelbo {

std::string SdlFonts::FindFontFile(int* index) {
  *index = 0;
  if (const char* env = std::getenv("KELBO_FONT")) return env;
  std::string configured = KELBO_FONT_FILE_TEXT;
  if (!configured.empty()) return configured;
  std::string result;
  if (!FcInit()) return result;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic:lang=ja"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  if (match) {
    FcChar8* file = nullptr;
    int idx = 0;
    // The string belongs to the match pattern, so it is copied into result before the pattern is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) result = reinterpret_cast<char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  // The one lookup is done: release fontconfig's caches so that leak checks
  // see only our own allocations.
  FcFini();
  return result;
}

bool SdlFonts::Open() {
  file_ = FindFontFile(&index_);
  return !file_.empty();
}

TTF_Font* SdlFonts::At(int pixelSize) {
  // Clamping comes before the lookup, so requests for 3 and 6 share one entry.
  pixelSize = std::clamp(pixelSize, 6, 200);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (!file_.empty()) {
    f = TTF_OpenFontIndex(file_.c_str(), pixelSize, index_);
    if (!f) Log::Error("cannot open font " + file_ + ": " + TTF_GetError());
  }
  // A failed open is stored as null too, which keeps the error to one log entry per size.
  sizes_[pixelSize] = f;
  return f;
}

void SdlFonts::Close() {
  for (auto& [size, f] : sizes_)
    if (f) TTF_CloseFont(f);
  sizes_.clear();
}

}  // namespace kelbo
