#include "shell/StartupCheck.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Resources.h"
#include "engine/FilePath.h"

namespace kelbo {
namespace fs = std::filesystem;
namespace {

bool Writable(const fs::path& dir) {
#ifdef _WIN32
  // Windows tells a folder's write rights only to a writer: a probe file
  // that goes away when its handle is closed.
  HANDLE h = CreateFileW((dir / L".write-probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
#else
  return access(dir.c_str(), W_OK | X_OK) == 0;
#endif
}

}  // namespace

bool StartupCheck::DataFolder(const std::string& dir, const std::string& name, std::string* saveFolder,
                              std::string* why) {
  if (dir.empty()) {
    // Never the current folder instead: the player would not find the save again.
    *why = "no per-user folder to keep the save in (HOME is not set, or cannot be written); "
           "set HOME or use --data-dir DIR";
    return false;
  }
  auto fail = [&](const std::string& what) {
    *why = "cannot use the data folder " + dir + " (" + what + "); choose another with --data-dir";
    return false;
  };
  fs::path saves = FilePath::From(dir) / FilePath::From(name);
  std::error_code ec;
  if (fs::exists(FilePath::From(dir), ec) && !fs::is_directory(FilePath::From(dir), ec)) return fail("it is not a folder");
  // A link in place of the save folder is followed once, here: the save,
  // its backups and the lock then all live where it points.
  if (fs::is_symlink(saves, ec)) {
    fs::path target = fs::canonical(saves, ec);
    if (ec) return fail(FilePath::Text(saves) + " is a link to " + FilePath::Text(fs::read_symlink(saves, ec)) + ", which does not exist");
    saves = target;
  }
  fs::create_directories(saves, ec);
  if (ec) return fail(ec.message());
  if (!fs::is_directory(saves, ec)) return fail(FilePath::Text(saves) + " is not a folder");
  if (!Writable(saves)) return fail(FilePath::Text(saves) + " is not writable");
  *saveFolder = FilePath::Text(saves);
  return true;
}

bool StartupCheck::Assets(std::string* why) {
  // The first scene, a table, a rasterised picture and a generated sound:
  // a folder missing any of them is not a complete asset folder.
  static const std::vector<std::pair<std::string, Resources::Kind>> probes = {
      {"Scenes/LOGO", Resources::Kind::Scene},
      {"Csv/story", Resources::Kind::Text},
      {"Images/kelbo/char1", Resources::Kind::Image},
      {"Sounds/se_up", Resources::Kind::Sound},
  };
  for (const auto& [path, kind] : probes) {
    if (Resources::Exists(path, kind)) continue;
    std::string where;
    // Joins the searched folders as "a, b" for the message.
    for (const auto& root : Resources::Roots()) where += (where.empty() ? "" : ", ") + root;
    *why = "cannot find the game's assets (no " + path + " in " + (where.empty() ? "no folder" : where) +
           "); reinstall the game, or set KELBO_ASSETS to the folder that holds them";
    return false;
  }
  return true;
}

}  // namespace kelbo
