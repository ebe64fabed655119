/*
 * Saves through a temporary file, so the old file is replaced only after the new bytes were
 * written, flushed and closed without error.
 */
#include "floor/FloorSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kelbo::bench {

bool BareSave(const std::string& dir, const std::string& bytes) {
  const std::string tmp = dir + "/floor.tmp";
  const std::string dst = dir + "/floor.dat";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A short write counts as failure and is not retried.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  // close comes first in the condition, so the descriptor is released even after a failed write.
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(tmp.c_str(), dst.c_str()) == 0;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  ok = ::fsync(dfd) == 0 && ok;
  ::close(dfd);
  return ok;
}

}  // namespace kelbo::bench
