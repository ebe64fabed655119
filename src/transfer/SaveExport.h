#pragma once
// "ファイルにほぞん" on the desktop: the save file itself, copied under a dated
// name into the player's download folder.
#include <ctime>
#include <string>

#include "core/Cryptor.h"

namespace kelbo {

class SaveExport {
 public:
  // XDG_DOWNLOAD_DIR (the environment, else user-dirs.dirs) when it names an
  // existing folder, else the home folder.
  static std::string DownloadFolder();
  // kelbo-save-YYYYMMDD-HHMMSS.dat in local time.
  static std::string FileName(std::time_t when);
  // Writes bytes there atomically; returns the path. Throws std::runtime_error.
  static std::string Write(const Bytes& bytes, std::time_t when);
};

}  // namespace kelbo
