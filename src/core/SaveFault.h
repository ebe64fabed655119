#pragma once
// Test-only fault injection for the save path. The environment variable
// KELBO_SAVE_FAULT (read once) or Set() names faults, comma-separated:
//   STEP:ERRNO      every STEP of a file write fails with ERRNO
//                   (steps: create, write, fsync, close, rename, dirsync,
//                   link, renameat2; errnos: ENOSPC, EIO, EROFS, EACCES,
//                   EPERM, EINVAL; write:ZERO makes the first write of each
//                   file take no bytes)
//   kill-before:N   the process kills itself right before the Nth file
//   kill-after:N    replacement (or right after it) of this run, counting
//                   saves, backups and the backup rotation from 1
// Nothing is injected when neither is set.
#include <string>

namespace kelbo {

class SaveFault {
 public:
  // The errno a step must fail with, 0, or WRITES_NOTHING.
  static int At(const char* step);
  static constexpr int WRITES_NOTHING = -1;
  // Called around each atomic replacement of a file in the save folder.
  static void Replacing(bool after);
  // Replaces the faults (tests); "" clears them and the replacement count.
  static void Set(const std::string& faults);
  static void ResetForTests();
  // Replacements counted so far in this run.
  static int Replacements();
};

}  // namespace kelbo
