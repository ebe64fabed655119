// The save folder's files on Windows: the same promises as the POSIX version
// (SaveFile.cpp), kept with Windows' own calls. Paths are UTF-8 and go through
// the wide-character API, so a folder under any user name works.
#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "core/SaveFault.h"
#include "core/SaveFile.h"
#include "engine/Storage.h"
#include "backend/win/WinText.h"

namespace kelbo {
namespace fs = std::filesystem;

namespace {

// Why the last step failed: an injected fault's errno, or Windows' error.
struct Failure {
  int injected = 0;
  DWORD code = 0;
  std::string Text() const { return injected ? std::strerror(injected) : win::ErrorText(code); }
};
thread_local Failure last;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + last.Text()); }

// A step of a write: an injected fault fails it before the real call is made.
template <class Call>
bool Step(const char* name, Call call) {
  if (int injected = SaveFault::At(name)) {
    last = {injected, 0};
    return false;
  }
  if (call()) return true;
  last = {0, GetLastError()};
  return false;
}

bool Is(DWORD code) { return !last.injected && last.code == code; }

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// Replaces to with from; the call returns once the move is on the disk.
bool Replace(const std::string& from, const std::string& to) {
  return MoveFileExW(win::Wide(from).c_str(), win::Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::string RandomSuffix() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static thread_local std::mt19937 gen{std::random_device{}() ^ GetCurrentProcessId()};
  std::string s;
  for (int i = 0; i < 6; ++i) s += letters[gen() % (sizeof letters - 1)];
  return s;
}

}  // namespace

std::optional<Bytes> SaveFile::Read(const std::string& file) {
  Handle f;
  // A link or junction planted in place of the save is opened as itself.
  f.h = CreateFileW(win::Wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (f.h == INVALID_HANDLE_VALUE) {
    last = {0, GetLastError()};
    if (Is(ERROR_FILE_NOT_FOUND) || Is(ERROR_PATH_NOT_FOUND)) return std::nullopt;
    Fail("cannot open " + file);
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(f.h, &info)) {
    last = {0, GetLastError()};
    Fail("cannot inspect " + file);
  }
  if (GetFileType(f.h) != FILE_TYPE_DISK ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    throw std::runtime_error(file + " is not a regular file");
  const long long size = (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > MAX_BYTES) throw std::runtime_error(file + " is " + std::to_string(size) + " bytes, more than a save can be");
  Bytes bytes;
  bytes.reserve(static_cast<size_t>(size));
  unsigned char buf[16384];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(f.h, buf, sizeof buf, &n, nullptr)) {
      last = {0, GetLastError()};
      Fail("cannot read " + file);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
    if (static_cast<long long>(bytes.size()) > MAX_BYTES) throw std::runtime_error(file + " grew past the save size limit");
  }
  return bytes;
}

void SaveFile::Write(const std::string& file, const Bytes& bytes, bool saveFolder) {
  if (saveFolder) {
    const size_t slash = file.find_last_of("/\\");
    EnsureDir(slash == std::string::npos ? "." : file.substr(0, slash));
  }
  // A unique name: a fixed one that someone else owns would block every save.
  Handle f;
  std::string tmp;
  for (int tries = 0; tries < 100 && f.h == INVALID_HANDLE_VALUE; ++tries) {
    tmp = file + TEMP_MARK + RandomSuffix();
    Step("create", [&] {
      f.h = CreateFileW(win::Wide(tmp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      return f.h != INVALID_HANDLE_VALUE;
    });
    if (f.h == INVALID_HANDLE_VALUE && !Is(ERROR_FILE_EXISTS)) break;
  }
  if (f.h == INVALID_HANDLE_VALUE) Fail("cannot create a temporary file beside " + file);
  auto fail = [&](const std::string& what) {
    if (f.h != INVALID_HANDLE_VALUE) CloseHandle(f.h);
    f.h = INVALID_HANDLE_VALUE;
    DeleteFileW(win::Wide(tmp).c_str());
    Fail(what);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    if (!Step("write", [&] { return WriteFile(f.h, bytes.data() + done, chunk, &n, nullptr) != 0; }))
      fail("cannot write " + tmp);
    done += n;
  }
  if (!Step("fsync", [&] { return FlushFileBuffers(f.h) != 0; })) fail("cannot flush " + tmp);
  const BOOL closed = CloseHandle(f.h);
  f.h = INVALID_HANDLE_VALUE;
  if (!Step("close", [closed] { return closed != 0; })) fail("cannot close " + tmp);
  SaveFault::Replacing(false);
  if (!Step("rename", [&] { return Replace(tmp, file); })) fail("cannot replace " + file);
  SaveFault::Replacing(true);
  // MOVEFILE_WRITE_THROUGH has made the folder's entry durable too.
  Storage::Saved();
}

void SaveFile::Rename(const std::string& from, const std::string& to) {
  SaveFault::Replacing(false);
  if (!Step("rename", [&] { return Replace(from, to); })) Fail("cannot rename " + from);
  SaveFault::Replacing(true);
  Storage::Saved();
}

void SaveFile::EnsureDir(const std::string& dir) {
  const DWORD attrs = GetFileAttributesW(win::Wide(dir).c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES) {
    if (!(attrs & FILE_ATTRIBUTE_DIRECTORY) || (attrs & FILE_ATTRIBUTE_REPARSE_POINT))
      throw std::runtime_error(dir + " is not a folder");
    return;
  }
  if (!CreateDirectoryW(win::Wide(dir).c_str(), nullptr)) {
    last = {0, GetLastError()};
    if (!Is(ERROR_ALREADY_EXISTS)) Fail("cannot create " + dir);
  }
}

std::string SaveFile::MoveAside(const std::string& file) {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = file + ".damaged" + std::to_string(n);
    // Without MOVEFILE_REPLACE_EXISTING the move fails rather than replace a name.
    if (MoveFileExW(win::Wide(file).c_str(), win::Wide(aside).c_str(), MOVEFILE_WRITE_THROUGH)) {
      Storage::Saved();
      return aside;
    }
    last = {0, GetLastError()};
    if (!Is(ERROR_ALREADY_EXISTS) && !Is(ERROR_FILE_EXISTS)) Fail("cannot move " + file + " aside");
  }
  throw std::runtime_error("no free name to move " + file + " aside");
}

std::string SaveFile::KeepAside(const std::string& file) {
  const DWORD attrs = GetFileAttributesW(win::Wide(file).c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    last = {0, GetLastError()};
    if (Is(ERROR_FILE_NOT_FOUND) || Is(ERROR_PATH_NOT_FOUND)) return "";
    Fail("cannot inspect " + file);
  }
  // Only a regular file's bytes can stay where they are; anything else is in
  // the way of the new file and moves.
  if (attrs & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return MoveAside(file);
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = file + ".damaged" + std::to_string(n);
    const std::wstring from = win::Wide(file), to = win::Wide(aside);
    // A second name for the same bytes where the volume has hard links (NTFS).
    if (Step("link", [&] { return CreateHardLinkW(to.c_str(), from.c_str(), nullptr) != 0; })) return aside;
    if (Is(ERROR_ALREADY_EXISTS) || Is(ERROR_FILE_EXISTS)) continue;
    // Elsewhere (FAT, some network shares) a copy, flushed, that never replaces.
    if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) {
      last = {0, GetLastError()};
      if (Is(ERROR_ALREADY_EXISTS) || Is(ERROR_FILE_EXISTS)) continue;
      Fail("cannot keep " + file + " aside");
    }
    Handle copy;
    copy.h = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy.h == INVALID_HANDLE_VALUE || !FlushFileBuffers(copy.h)) {
      last = {0, GetLastError()};
      Fail("cannot flush " + aside);
    }
    return aside;
  }
  throw std::runtime_error("no free name to keep " + file + " aside");
}

int SaveFile::RemoveStaleTemps(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(win::Wide(dir)), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = win::Utf8(it->path().filename().wstring());
    const auto mark = name.find(TEMP_MARK);
    // Only our own pattern: key.dat.tmp.XXXXXX (and the backups' alike).
    if (mark == std::string::npos || name.size() != mark + std::strlen(TEMP_MARK) + 6) continue;
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (DeleteFileW(it->path().c_str())) ++removed;
  }
  return removed;
}

int SaveFile::Lock(const std::string& dir, bool* busy) {
  *busy = false;
  const std::string file = dir + "/" + LOCK_NAME;
  HANDLE h = CreateFileW(win::Wide(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  // Windows drops the lock with the handle, when the process ends however it ends.
  OVERLAPPED whole{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    *busy = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(h);
    return -1;
  }
  // A C descriptor, so that the caller closes it as on any other system.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
  if (fd < 0) CloseHandle(h);
  return fd;
}

}  // namespace kelbo
#endif  // _WIN32
