/*
 * Writes save bytes under a dated name into a folder found by trying the environment, then the
 * user-dirs.dirs file, then home. Each candidate has to be an existing directory before it is
 * taken, and home is the last resort without such a test.
 */
#include "transfer/SaveExport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/SaveFile.h"

namespace kelbo {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// "$HOME/Downloads" or "/abs/path", as xdg-user-dirs writes it.
std::string Expand(std::string value, const std::string& home) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  // Drops the five characters of $HOME: with home /home/a, "$HOME/Downloads" loses its quotes
  // above and becomes /home/a/Downloads.
  if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
  return value;
}

std::string FromUserDirsFile(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line, found;
  const std::string key = "XDG_DOWNLOAD_DIR=";
  // Reads to the end of the file, so the last matching line wins; an unreadable file leaves found
  // empty.
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) found = Expand(line.substr(key.size()), home);
  return found;
}

bool IsFolder(const std::string& path) {
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string SaveExport::DownloadFolder() {
  const std::string home = Env("HOME");
  std::string dir = Expand(Env("XDG_DOWNLOAD_DIR"), home);
  if (!IsFolder(dir)) dir = FromUserDirsFile(home);
  // A download folder equal to home means "none" to xdg-user-dirs: home it is.
  if (!IsFolder(dir)) dir = home;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string SaveExport::FileName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char name[40];
  std::strftime(name, sizeof name, "kelbo-save-%Y%m%d-%H%M%S.dat", &local);
  return name;
}

std::string SaveExport::Write(const Bytes& bytes, std::time_t when) {
  const std::string file = DownloadFolder() + "/" + FileName(when);
  SaveFile::Write(file, bytes);
  return file;
}

}  // namespace kelbo
