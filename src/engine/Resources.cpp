/*
 * Turns extensionless resource paths into files on disk by trying each root folder in turn and,
 * within a root, each extension of the requested kind. The root list is one shared static, worked
 * out on first use and then kept until it is replaced or reset. Loading text goes through the same
 * lookup, so it follows the same roots.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "BuildConfig.h"
#include "InstallLayout.h"
#include "engine/ClassState.h"
#include "engine/FilePath.h"

namespace kelbo {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> items;
  std::stringstream ss(text);
  std::string item;
  // Empty pieces are dropped, so "a::b" split at colons gives just a and b.
  while (std::getline(ss, item, sep))
    if (!item.empty()) items.push_back(item);
  return items;
}

// The folder the running binary is in ("" when unknown).
fs::path ExeDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path p = FilePath::From(base);
  SDL_free(base);
  return p;
}

std::vector<std::string> BuiltInRoots() {
#ifdef _WIN32
  constexpr char kListSep = ';';  // drive letters have colons
#else
  constexpr char kListSep = ':';
#endif
  if (const char* env = std::getenv("KELBO_ASSETS"); env && *env) return Split(env, kListSep);
  fs::path exe = ExeDir();
  std::error_code ec;
  if (exe.empty()) return {};  // nowhere known to look: the start-up check says so
  // With the error code passed, a build folder that does not exist on this machine makes the test
  // false instead of throwing, and the installed path is used.
  if (fs::equivalent(exe, KELBO_BUILD_DIR_TEXT, ec)) return Split(KELBO_ASSET_DIRS_TEXT, ';');
  // Installed (or moved with its prefix): the assets are beside the binary.
  return {FilePath::Text((exe / KELBO_INSTALLED_ASSETS_TEXT).lexically_normal())};
}

std::vector<std::string>& RootList() {
  static std::vector<std::string> roots = BuiltInRoots();
  return roots;
}

const std::vector<std::string>& Extensions(Resources::Kind kind) {
  static const std::vector<std::string> image{".png", ".jpg"};
  static const std::vector<std::string> sound{".ogg", ".wav"};
  static const std::vector<std::string> text{".csv", ".txt"};
  static const std::vector<std::string> scene{".json"};
  switch (kind) {
    case Resources::Kind::Image: return image;
    case Resources::Kind::Sound: return sound;
    case Resources::Kind::Text: return text;
    case Resources::Kind::Scene: return scene;
  }
  return text;
}

}  // namespace

std::string Resources::Resolve(const std::string& path, Kind kind) {
  // Keeps lookups relative to the roots. The ".." test is on plain text, so a name such as "a..b"
  // is refused too.
  if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
  for (const auto& root : RootList()) {
    for (const auto& ext : Extensions(kind)) {
      // The extension is appended to the text, not swapped in, so a dot in the name survives:
      // "Csv/v1.2" is tried as "Csv/v1.2.csv".
      fs::path p = FilePath::From(root) / FilePath::From(path + ext);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return FilePath::Text(p);
    }
  }
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::string file = Resolve(path, Kind::Text);
  if (file.empty()) return std::nullopt;
  std::ifstream in(FilePath::From(file), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Resources::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }
const std::vector<std::string>& Resources::Roots() { return RootList(); }
// Reads KELBO_ASSETS and the binary's folder again, dropping whatever SetRoots put in.
void Resources::Reset() { RootList() = BuiltInRoots(); }
KELBO_CLASS_RESET(Resources, Resources::Reset);

}  // namespace kelbo
