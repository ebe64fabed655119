#pragma once
// Files of the save folder, read and written so that nothing outside the game
// can hang it, make it follow a link, or leave a half-written save behind.
#include <optional>
#include <string>

#include "core/Cryptor.h"

namespace kelbo {

class SaveFile {
 public:
  // Larger files are not saves the game wrote (a full book is a few KiB).
  static constexpr long long MAX_BYTES = 1 << 20;

  // The whole file, or none when there is no file. Anything else that is not
  // a readable regular file of at most MAX_BYTES (a link, a pipe, a folder,
  // an I/O error) throws std::runtime_error.
  static std::optional<Bytes> Read(const std::string& file);

  // Replaces file with bytes atomically: a uniquely named temporary file in the
  // same folder is written, flushed and renamed over it, then the folder is
  // flushed. Throws std::runtime_error; the old file is then untouched. More
  // than MAX_BYTES is refused, as Read would refuse it. With saveFolder the
  // folder is held to what EnsureDir makes of it: made when missing, and a
  // link in its place is refused rather than followed.
  static void Write(const std::string& file, const Bytes& bytes, bool saveFolder = false);
  // Renames from over to as one replacement (the backup rotation).
  static void Rename(const std::string& from, const std::string& to);

  // Creates dir if it is missing and makes its entry durable in the parent.
  static void EnsureDir(const std::string& dir);

  // Renames file to a name in the same folder that nothing has yet
  // (file.damaged1, file.damaged2, ...), never replacing anything. Returns
  // the new name; throws when the file cannot be moved. Where the folder has
  // no hard links (or file is a folder) a rename that refuses to replace is
  // used, or one onto a name first claimed by an exclusive create.
  static std::string MoveAside(const std::string& file);
  // Like MoveAside, but a regular file also stays where it is: its bytes get
  // the new name as a hard link, or as a flushed copy where there are none.
  // Anything else moves. "" when there is no file.
  static std::string KeepAside(const std::string& file);

  // Removes temporary files a killed run left in dir; returns how many.
  static int RemoveStaleTemps(const std::string& dir);

  // Takes the advisory lock of the folder (a file in it; the kernel drops the
  // lock when the process ends, however it ends). Returns the descriptor to
  // keep open, or -1 when another process holds it (busy true) or the lock
  // file cannot be made (busy false).
  static int Lock(const std::string& dir, bool* busy);

  static constexpr const char* TEMP_MARK = ".tmp.";
  static constexpr const char* LOCK_NAME = ".lock";
};

}  // namespace kelbo
