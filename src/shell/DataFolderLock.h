#pragma once
// One copy of the game per data folder: two would overwrite each other's
// taps. The lock is an flock on a regular file, .lock in the save folder,
// held for the whole run; the kernel drops it when the process ends, however
// it ends, so a crash never leaves a stale lock behind.
#include <string>

#include "shell/StartupReport.h"

namespace kelbo {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();
  // False when another copy holds it, or when no lock can be taken there (a
  // folder or a link named .lock, no permission): the game must not start.
  bool Take(const std::string& saveFolder, StartupProblem* problem);

 private:
  int fd_ = -1;
};

}  // namespace kelbo
