#pragma once
// Resources are found by path without extension ("Images/kelbo/char1",
// "Sounds/se_up", "Csv/story") under the asset folders, in order. A binary in
// the build folder uses the build's generated assets, then the source assets;
// an installed one uses share/kelbo beside its own folder; KELBO_ASSETS
// (folders separated by ':') replaces either.
#include <optional>
#include <string>
#include <vector>

namespace kelbo {

class Resources {
 public:
  enum class Kind { Image, Sound, Text, Scene };
  static std::string Resolve(const std::string& path, Kind kind);  // "" when absent
  static bool Exists(const std::string& path, Kind kind) { return !Resolve(path, kind).empty(); }
  static std::optional<std::string> LoadText(const std::string& path);
  static void SetRoots(std::vector<std::string> roots);
  static const std::vector<std::string>& Roots();
  static void Reset();  // back to the built-in folders
};

}  // namespace kelbo
