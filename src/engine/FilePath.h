#pragma once
// File names are UTF-8 text throughout the game. std::filesystem::path's own
// conversion from narrow text follows the C library's locale, which on
// Windows is not UTF-8: a folder under a Japanese user name would come out
// garbled. These two go through char8_t, which is UTF-8 on every system.
#include <filesystem>
#include <string>

namespace kelbo {

class FilePath {
 public:
  static std::filesystem::path From(const std::string& utf8);
  static std::string Text(const std::filesystem::path& path);
};

}  // namespace kelbo
