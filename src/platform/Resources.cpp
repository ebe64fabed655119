/*
 * Finds asset files from a path without extension and reads text files whole. Lookups share one
 * root list, built on first use, which can be replaced or rebuilt at run time.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildConfig.h"

namespace kelbo {
namespace fs = std::filesystem;
namespace {

// Folders from KELBO_ASSETS (split at colons) come before the built-in ones (split at semicolons),
// so a file there hides a built-in one of the same name.
std::vector<std::string> BuiltInRoots() {
  std::vector<std::string> roots;
  if (const char* env = std::getenv("KELBO_ASSETS")) {
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ':'))
      if (!item.empty()) roots.push_back(item);
  }
  std::stringstream ss(KELBO_ASSET_DIRS_TEXT);
  std::string item;
  while (std::getline(ss, item, ';'))
    if (!item.empty()) roots.push_back(item);
  return roots;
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
  // Two dots are refused anywhere, so a name such as a..b gives an empty result too.
  if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
  // Root order outranks extension order: a .jpg in the first root is taken before a .png in the
  // second.
  for (const auto& root : RootList()) {
    for (const auto& ext : Extensions(kind)) {
      fs::path p = fs::path(root) / (path + ext);
      // With an error code, a path that cannot be examined counts as not found instead of
      // throwing.
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::string file = Resolve(path, Kind::Text);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Resources::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }
const std::vector<std::string>& Resources::Roots() { return RootList(); }
// Reads the environment variable again, so a changed value takes effect here.
void Resources::Reset() { RootList() = BuiltInRoots(); }

}  // namespace kelbo
