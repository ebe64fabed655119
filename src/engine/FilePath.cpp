/*
 * Copies a name's bytes unchanged into and out of char8_t strings, which std::filesystem reads as
 * UTF-8.
 */
#include "engine/FilePath.h"

namespace kelbo {

std::filesystem::path FilePath::From(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FilePath::Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace kelbo
