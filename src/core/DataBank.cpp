#include "core/DataBank.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Cryptor.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace kelbo {
namespace fs = std::filesystem;

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes bytes to tmp, makes them durable, then renames tmp over file, so the
// file is always either the old save or the complete new one.
void WriteReplacing(const std::string& file, const std::string& tmp, const Bytes& bytes) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(Errno("cannot create " + tmp));
  auto fail = [&](const std::string& what) {
    std::string msg = Errno(what);
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    throw std::runtime_error(msg);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write " + tmp);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail("cannot flush " + tmp);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) fail("cannot close " + tmp);
  if (::rename(tmp.c_str(), file.c_str()) != 0) fail("cannot replace " + file);
  // Make the rename itself durable; the new file is already in place if this fails.
  int dir = ::open(fs::path(file).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

DataBank::DataBank() : fullPath(Storage::PersistentDataPath() + "/" + path) {}

DataBank& DataBank::Open() {
  static DataBank instance;
  return instance;
}

void DataBank::ResetForTests() {
  DataBank& b = Open();
  b.bank.clear();
  b.fullPath = Storage::PersistentDataPath() + "/" + path;
}

void DataBank::Store(const std::string& key, std::shared_ptr<SaveRecord> obj) { bank[key] = std::move(obj); }

bool DataBank::ExistsKey(const std::string& key) const { return bank.count(key) > 0; }

bool DataBank::IsEmpty() const { return bank.empty(); }

void DataBank::Clear() { bank.clear(); }

void DataBank::Remove(const std::string& key) { bank.erase(key); }

std::string DataBank::FilePath(const std::string& key) const { return fullPath + "/" + key + "." + extension; }

std::string DataBank::TempFilePath(const std::string& key) const { return FilePath(key) + ".tmp"; }

bool DataBank::Save(const std::string& key) {
  auto it = bank.find(key);
  if (it == bank.end() || !it->second) return false;
  const std::string file = FilePath(key);
  try {
    const std::string text = it->second->ToJson();
    const Bytes encrypted = Cryptor::Encrypt(Bytes(text.begin(), text.end()));
    std::error_code ec;
    if (!fs::is_directory(fullPath, ec)) {
      fs::create_directories(fullPath, ec);
      if (ec) throw std::runtime_error("cannot create " + fullPath + ": " + ec.message());
    }
    WriteReplacing(file, TempFilePath(key), encrypted);
  } catch (const std::exception& e) {
    std::string msg = "save failed: " + file + ": " + e.what();
    Log::Error(msg);
    throw std::runtime_error(msg);
  }
  Storage::Saved();
  return true;
}

void DataBank::SaveAll() {
  for (const auto& [key, record] : bank) Save(key);
}

std::optional<std::string> DataBank::ReadText(const std::string& key) const {
  const std::string file = FilePath(key);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    if (ec) Damaged(key, "cannot look for the file: " + ec.message());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in || !fs::is_regular_file(file, ec)) Damaged(key, "cannot open the file");
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Damaged(key, "cannot read the file");
  Bytes plain;
  try {
    plain = Cryptor::Decrypt(bytes);
  } catch (const std::exception& e) {
    Damaged(key, e.what());
  }
  return std::string(plain.begin(), plain.end());
}

void DataBank::Damaged(const std::string& key, const std::string& why) const {
  throw std::runtime_error("save file " + FilePath(key) + " is damaged or unreadable: " + why);
}

}  // namespace kelbo
