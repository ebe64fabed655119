#include "backend/sdl/SdlFonts.h"

#include <SDL_ttf.h>
// Builds that ship their font (the browser, Windows) have no fontconfig.
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#define KELBO_FONTCONFIG 1
#include <fontconfig/fontconfig.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <tuple>

#include "BuildConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/FilePath.h"

namespace kelbo {
namespace {

// A configured font named relative to the assets is the game's own copy,
// found in the first asset folder that has it.
std::string ShippedFont(const std::string& configured) {
  namespace fs = std::filesystem;
  if (FilePath::From(configured).is_absolute()) return configured;
  for (const auto& root : Resources::Roots()) {
    std::error_code ec;
    fs::path p = FilePath::From(root) / FilePath::From(configured);
    if (fs::is_regular_file(p, ec)) return FilePath::Text(p);
  }
  // Not found: the name as it is, so that the error names the file wanted.
  return configured;
}

}  // namespace

std::string SdlFonts::FindFontFile(int* index) {
  // The window looks the font up on a thread of its own; fontconfig must not
  // be started from two threads at once.
  static std::mutex fontconfig;
  std::lock_guard<std::mutex> hold(fontconfig);
  *index = 0;
  if (const char* env = std::getenv("KELBO_FONT"); env && *env) return env;
  std::string configured = KELBO_FONT_FILE_TEXT;
  if (!configured.empty()) return ShippedFont(configured);
  std::string result;
#ifdef KELBO_FONTCONFIG
  if (!FcInit()) return result;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic:lang=ja"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  if (match) {
    FcChar8* file = nullptr;
    int idx = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) result = reinterpret_cast<char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  // The one lookup is done: release fontconfig's caches so that leak checks
  // see only our own allocations.
  FcFini();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
#endif
  return result;
}

void SdlFonts::StartLookup() {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads; its font is a file of the page's own.
  constexpr auto kLookup = std::launch::deferred;
#else
  constexpr auto kLookup = std::launch::async;
#endif
  lookup_ = std::async(kLookup, [] {
    int index = 0;
    std::string file = FindFontFile(&index);
    return std::make_pair(file, index);
  });
}

TTF_Font* SdlFonts::At(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 6, 200);
  Found();
  for (auto& f : faces_)
    if (f.font && f.size == pixelSize) {
      f.lastUse = ++uses_;
      return f.font;
    }
  if (file_.empty() || failed_) return nullptr;
  // Two faces, each set to the size asked for, the one used longer ago
  // taking a new size. Each open face holds its own copy of the font's
  // tables (about a quarter megabyte for a Japanese one); one face for every
  // size would throw its glyph cache away whenever two texts of different
  // sizes change together (a tap's count and its label). A face set to a
  // size draws the same glyphs as one opened at it.
  SizedFont& f = faces_[0].lastUse <= faces_[1].lastUse ? faces_[0] : faces_[1];
  if (f.font && TTF_SetFontSize(f.font, pixelSize) != 0) {
    TTF_CloseFont(f.font);
    f.font = nullptr;
  }
  if (!f.font) f.font = TTF_OpenFontIndex(file_.c_str(), pixelSize, index_);
  if (!f.font) {
    failed_ = true;
    Log::Error("cannot open font " + file_ + ": " + TTF_GetError());
    return nullptr;
  }
  f.size = pixelSize;
  f.lastUse = ++uses_;
  return f.font;
}

const std::pair<std::string, int>& SdlFonts::Found() {
  if (lookup_.valid()) {
    found_ = lookup_.get();
    std::tie(file_, index_) = found_;
    if (file_.empty()) Log::Error("no Japanese font found; labels will not show");
  }
  return found_;
}

void SdlFonts::Close() {
  if (lookup_.valid()) lookup_.wait();
  for (auto& f : faces_) {
    if (f.font) TTF_CloseFont(f.font);
    f = SizedFont{};
  }
}

}  // namespace kelbo
