#include "core/SaveFile.h"

#include <dirent.h>
#include <stdio.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <utility>
#include <stdexcept>

#include "core/SaveFault.h"
#include "engine/Storage.h"

namespace kelbo {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, int err) {
  throw std::runtime_error(what + ": " + std::strerror(err));
}

// A step of a write: an injected fault fails it before the real call is made.
template <class Call>
bool Step(const char* name, Call call) {
  if (int injected = SaveFault::At(name); injected > 0) {
    errno = injected;
    return false;
  }
  return call();
}

// The folder and the name of a file in it.
std::pair<std::string, std::string> SplitPath(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return {".", file};
  return {slash == 0 ? "/" : file.substr(0, slash), file.substr(slash + 1)};
}

std::string Parent(const std::string& file) { return SplitPath(file).first; }

// A descriptor that closes itself.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int Close() {
    const int r = fd >= 0 ? ::close(fd) : 0;
    fd = -1;
    return r;
  }
};

// Flushes the open folder (and closes it): a rename in it lasts from now on.
void SyncFolder(Fd& folder, const std::string& dir) {
  const bool ok = Step("dirsync", [&] { return ::fsync(folder.fd) == 0; });
  const int err = errno;
  folder.Close();
  if (!ok) Fail("cannot flush folder " + dir, err);
  // Lasting on this machine; the browser build now copies it to IndexedDB.
  Storage::Saved();
}

void SyncDir(const std::string& dir) {
  Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) Fail("cannot open folder " + dir, errno);
  SyncFolder(folder, dir);
}

}  // namespace

std::optional<Bytes> SaveFile::Read(const std::string& file) {
  // No blocking on a pipe, no following a link planted in place of the save.
  const Fd in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  const int fd = in.fd;
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot open " + file, errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fail("cannot inspect " + file, errno);
  if (!S_ISREG(st.st_mode)) throw std::runtime_error(file + " is not a regular file");
  if (st.st_size > MAX_BYTES)
    throw std::runtime_error(file + " is " + std::to_string(st.st_size) + " bytes, more than a save can be");
  Bytes bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  unsigned char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read " + file, errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
    if (static_cast<long long>(bytes.size()) > MAX_BYTES) throw std::runtime_error(file + " grew past the save size limit");
  }
  return bytes;
}

namespace {

// The folder, followed through a link unless noLink.
int OpenFolder(const std::string& dir, bool noLink) {
  return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noLink ? O_NOFOLLOW : 0));
}

// Creates name.tmp.XXXXXX in the folder with six characters nothing has yet
// (a fixed name someone else owns would block every save); the descriptor,
// or -1 with errno set.
int CreateTemp(int dir, const std::string& name, std::string* tmp) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The clock and where this call's stack lies (which differs between runs).
  std::uint64_t seed = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                       (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&now)) << 20);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // splitmix64: every attempt a different, well-mixed draw.
    std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    *tmp = name + SaveFile::TEMP_MARK;
    for (int i = 0; i < 6; ++i, z /= 62) *tmp += kLetters[z % 62];
    // O_EXCL: never an existing name, nor a link planted there.
    const int fd = ::openat(dir, tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

void SaveFile::Write(const std::string& file, const Bytes& bytes, bool saveFolder) {
  // Read refuses larger files: writing one would turn a good save into a
  // damaged one at the next start.
  if (static_cast<long long>(bytes.size()) > MAX_BYTES)
    throw std::runtime_error("cannot write " + file + ": " + std::to_string(bytes.size()) +
                             " bytes, more than a save can be");
  // Every step names the file by the folder opened once: one lookup of the
  // folder's path, and the temporary file, the replacement and the flush all
  // happen in that same folder.
  const std::pair<std::string, std::string> split = SplitPath(file);
  const std::string& dir = split.first;
  const std::string& name = split.second;
  Fd folder(OpenFolder(dir, saveFolder));
  if (folder.fd < 0 && saveFolder) {
    EnsureDir(dir);  // throws when something else, a link too, is in the folder's place
    folder.fd = OpenFolder(dir, true);
  }
  if (folder.fd < 0) Fail("cannot open folder " + dir, errno);
  std::string tmp;
  Fd out;
  Step("create", [&] { return (out.fd = CreateTemp(folder.fd, name, &tmp)) >= 0; });
  if (out.fd < 0) Fail("cannot create a temporary file beside " + file, errno);
  auto fail = [&](const std::string& what) {
    int err = errno;
    out.Close();
    ::unlinkat(folder.fd, tmp.c_str(), 0);
    Fail(what, err);
  };
  auto tmpPath = [&] { return dir + "/" + tmp; };  // for the messages
  // The save's mode, whatever the process's umask would take off.
  if (::fchmod(out.fd, 0644) != 0) fail("cannot set the mode of " + tmpPath());
  size_t done = 0;
  bool writeNothing = SaveFault::At("write") == SaveFault::WRITES_NOTHING;
  while (done < bytes.size()) {
    ssize_t n = -1;
    if (writeNothing) {
      n = 0;
      writeNothing = false;
    } else if (!Step("write", [&] { return (n = ::write(out.fd, bytes.data() + done, bytes.size() - done)) >= 0; })) {
      if (errno == EINTR) continue;
      fail("cannot write " + tmpPath());
    }
    // A write that takes nothing would be asked again for ever.
    if (n == 0) {
      errno = EIO;
      fail("cannot write " + tmpPath() + " (the write took no bytes)");
    }
    done += static_cast<size_t>(n);
  }
  if (!Step("fsync", [&] { return ::fsync(out.fd) == 0; })) fail("cannot flush " + tmpPath());
  // The descriptor is gone after close whatever it answers.
  const int closed = out.Close();
  if (!Step("close", [closed] { return closed == 0; })) fail("cannot close " + tmpPath());
  SaveFault::Replacing(false);
  if (!Step("rename", [&] { return ::renameat(folder.fd, tmp.c_str(), folder.fd, name.c_str()) == 0; }))
    fail("cannot replace " + file);
  SaveFault::Replacing(true);
  // The new file is in place; a folder that cannot be flushed may still lose
  // it at a power cut, so that is reported as a failed save too.
  SyncFolder(folder, dir);
}

void SaveFile::Rename(const std::string& from, const std::string& to) {
  SaveFault::Replacing(false);
  if (!Step("rename", [&] { return ::rename(from.c_str(), to.c_str()) == 0; })) Fail("cannot rename " + from, errno);
  SaveFault::Replacing(true);
  SyncDir(Parent(to));
}

void SaveFile::EnsureDir(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) throw std::runtime_error(dir + " is not a folder");
    return;
  }
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) Fail("cannot create " + dir, errno);
  SyncDir(Parent(dir));
}

namespace {

std::string AsideName(const std::string& file, int n) { return file + ".damaged" + std::to_string(n); }
constexpr int kAsideNames = 10000;

#ifndef __EMSCRIPTEN__
// Errors of link() that mean "no hard links here" (or the source is a folder).
bool NoHardLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS; }

// Renames from to the free name to: true when done, false with errno EEXIST
// when to was taken. Throws on any other failure.
bool RenameToFreeName(const std::string& from, const std::string& to) {
  if (Step("renameat2", [&] { return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0; }))
    return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) Fail("cannot move " + from + " aside", errno);
  // No replace-refusing rename here: claim the name first (exclusive create,
  // or mkdir for a folder), then rename onto that empty claim of our own.
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) Fail("cannot move " + from + " aside", errno);
  if (S_ISDIR(st.st_mode)) {
    if (::mkdir(to.c_str(), 0700) != 0) {
      if (errno == EEXIST) return false;
      Fail("cannot move " + from + " aside", errno);
    }
  } else {
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) return false;
      Fail("cannot move " + from + " aside", errno);
    }
    ::close(fd);
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int err = errno;
    if (S_ISDIR(st.st_mode)) ::rmdir(to.c_str());
    else ::unlink(to.c_str());
    Fail("cannot move " + from + " aside", err);
  }
  return true;
}
#endif

// Copies the regular file from into the free name to, flushed: true when
// done, false when to was taken.
bool CopyToFreeName(const std::string& from, const std::string& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) Fail("cannot open " + from, errno);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    if (err == EEXIST) return false;
    Fail("cannot create " + to, err);
  }
  auto fail = [&](const std::string& what) {
    const int err = errno;
    ::close(in);
    ::close(out);
    ::unlink(to.c_str());
    Fail(what, err);
  };
  unsigned char buf[16384];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot read " + from);
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = EIO;
        fail("cannot write " + to);
      }
      done += w;
    }
  }
  if (!Step("fsync", [out] { return ::fsync(out) == 0; })) fail("cannot flush " + to);
  ::close(in);
  if (::close(out) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    Fail("cannot close " + to, err);
  }
  return true;
}

}  // namespace

std::string SaveFile::MoveAside(const std::string& file) {
  for (int n = 1; n < kAsideNames; ++n) {
    const std::string aside = AsideName(file, n);
#ifdef __EMSCRIPTEN__
    // The browser's file system has no hard links. Its files live in this
    // page's memory alone, so a name seen free here stays free for the rename.
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(file.c_str(), aside.c_str()) == 0) {
      SyncDir(Parent(file));
      return aside;
    }
    Fail("cannot move " + file + " aside", errno);
#else
    // link fails rather than replace an existing name.
    if (Step("link", [&] { return ::link(file.c_str(), aside.c_str()) == 0; })) {
      if (::unlink(file.c_str()) != 0) Fail("cannot move " + file + " aside", errno);
      SyncDir(Parent(file));
      return aside;
    }
    if (errno == EEXIST) continue;
    if (!NoHardLinks(errno)) Fail("cannot move " + file + " aside", errno);
    if (!RenameToFreeName(file, aside)) continue;
    SyncDir(Parent(file));
    return aside;
#endif
  }
  throw std::runtime_error("no free name to move " + file + " aside");
}

std::string SaveFile::KeepAside(const std::string& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return "";
    Fail("cannot inspect " + file, errno);
  }
  // Only a regular file's bytes can stay where they are; anything else is in
  // the way of the new file and moves.
  if (!S_ISREG(st.st_mode)) return MoveAside(file);
  for (int n = 1; n < kAsideNames; ++n) {
    const std::string aside = AsideName(file, n);
#ifndef __EMSCRIPTEN__
    // A second name for the same bytes, when the folder has hard links.
    if (Step("link", [&] { return ::link(file.c_str(), aside.c_str()) == 0; })) {
      SyncDir(Parent(file));
      return aside;
    }
    if (errno == EEXIST) continue;
    if (!NoHardLinks(errno)) Fail("cannot keep " + file + " aside", errno);
#endif
    if (!CopyToFreeName(file, aside)) continue;
    SyncDir(Parent(file));
    return aside;
  }
  throw std::runtime_error("no free name to keep " + file + " aside");
}

int SaveFile::RemoveStaleTemps(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto mark = name.find(TEMP_MARK);
    // Only our own pattern: key.dat.tmp.XXXXXX (and the backups' alike).
    if (mark == std::string::npos || name.size() != mark + std::strlen(TEMP_MARK) + 6) continue;
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

int SaveFile::Lock(const std::string& dir, bool* busy) {
  *busy = false;
  const std::string file = dir + "/" + LOCK_NAME;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *busy = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace kelbo
