#include "shell/DataFolderLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/SaveFile.h"

namespace kelbo {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Take(const std::string& saveFolder, StartupProblem* problem) {
  const std::string file = saveFolder + "/" + SaveFile::LOCK_NAME;
  auto refuse = [&](const std::string& what) {
    *problem = {StartupProblem::Kind::DataFolder,
                "cannot lock the save folder: " + file + " " + what + "; remove it, or choose another folder with --data-dir"};
    return false;
  };
  bool busy = false;
  int fd = SaveFile::Lock(saveFolder, &busy);
  const int error = errno;
  if (busy) {
    *problem = {StartupProblem::Kind::AlreadyRunning,
                "another copy of the game is already running on " + saveFolder + "; close it first"};
    return false;
  }
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);  // a pipe or a device: a lock on it guards nothing
    return refuse("is not a regular file");
  }
  if (fd < 0) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(file, ec).type();
    if (type == std::filesystem::file_type::symlink) return refuse("is a symbolic link");
    if (type == std::filesystem::file_type::directory) return refuse("is a folder");
#ifdef _WIN32
    (void)error;  // the system's own code was not kept in errno there
    return refuse("cannot be opened");
#else
    return refuse(std::string("cannot be opened (") + std::strerror(error) + ")");
#endif
  }
  fd_ = fd;
  // Only now that no other copy can be writing: temp files of a killed run.
  SaveFile::RemoveStaleTemps(saveFolder);
  return true;
}

}  // namespace kelbo
