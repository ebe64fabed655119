/*
 * Turns records held in memory into encrypted files and back. Save takes a record through ToJson
 * and Cryptor::Encrypt to SaveFile::Write, while ReadFile and Decrypt do the reverse for the
 * header's templates, which parse the text. The map of loaded bytes links reading to backups:
 * Rotate copies what was last read from the file, not the record in memory, so it does nothing for
 * a key that has not been loaded.
 */
#include "core/DataBank.h"

#include <filesystem>
#include <stdexcept>

#include "core/SaveFile.h"
#include "engine/ClassState.h"
#include "engine/FilePath.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace kelbo {

DataBank::DataBank() : fullPath(Storage::Folder(path)) {}

DataBank& DataBank::Open() {
  static DataBank instance;
  return instance;
}

// Clears the one instance in place, so references already taken from Open stay valid.
void DataBank::ResetForTests() {
  DataBank& b = Open();
  b.bank.clear();
  b.loaded.clear();
  b.fullPath = Storage::Folder(path);
  b.lastSaveFailed = false;
  b.copyFailed = false;
  b.lastSaveError.clear();
}
KELBO_CLASS_RESET(DataBank, DataBank::ResetForTests);

// Replaces any record already under key. A null pointer is stored too: ExistsKey then says true,
// while Get returns null and Save false.
void DataBank::Store(const std::string& key, std::shared_ptr<SaveRecord> obj) { bank[key] = std::move(obj); }

bool DataBank::ExistsKey(const std::string& key) const { return bank.count(key) > 0; }

bool DataBank::IsEmpty() const { return bank.empty(); }

// Files and the loaded bytes stay, so a backup of an earlier load is still possible.
void DataBank::Clear() { bank.clear(); }

void DataBank::Remove(const std::string& key) { bank.erase(key); }

std::string DataBank::FilePath(const std::string& key) const { return fullPath + "/" + key + "." + extension; }

std::string DataBank::BackupPath(const std::string& key, int n) const {
  return fullPath + "/" + key + ".backup" + std::to_string(n) + "." + extension;
}

bool DataBank::Save(const std::string& key) {
  auto it = bank.find(key);
  if (it == bank.end() || !it->second) return false;
  const std::string file = FilePath(key);
  try {
    const std::string text = it->second->ToJson();
    const Bytes encrypted = Cryptor::Encrypt(Bytes(text.begin(), text.end()));
    SaveFile::Write(file, encrypted, /*saveFolder=*/true);
  } catch (const std::exception& e) {
    std::string msg = "save failed: " + file + ": " + e.what();
    Log::Error(msg);
    lastSaveFailed = true;
    lastSaveError = msg;
    throw std::runtime_error(msg);
  }
  // Only the write's own flag is cleared: after CopyFailed, LastSaveFailed stays true until
  // CopyLanded.
  lastSaveFailed = false;
  lastSaveError.clear();
  return true;
}

// Goes in key order and stops at the first failed write, whose exception leaves later records
// unwritten.
void DataBank::SaveAll() {
  for (const auto& [key, record] : bank) Save(key);
}

// The bytes come back still encrypted; Parse passes them to Decrypt.
std::optional<Bytes> DataBank::ReadFile(const std::string&, const std::string& file) const {
  try {
    return SaveFile::Read(file);
  } catch (const std::exception& e) {
    Damaged(file, e.what());
  }
}

std::string DataBank::Decrypt(const std::string&, const std::string& file, const Bytes& bytes) const {
  Bytes plain;
  try {
    plain = Cryptor::Decrypt(bytes);
  } catch (const std::exception& e) {
    Damaged(file, e.what());
  }
  return std::string(plain.begin(), plain.end());
}

void DataBank::Rotate(const std::string& key, const std::function<long long(const std::optional<Bytes>&)>& playOf) {
  auto it = loaded.find(key);
  if (it == loaded.end()) return;
  auto readOrNone = [](const std::string& file) -> std::optional<Bytes> {
    try {
      return SaveFile::Read(file);
    } catch (const std::exception&) {
      return std::nullopt;  // an unreadable backup is simply replaced
    }
  };
  try {
    const std::string newest = BackupPath(key, 1);
    const std::optional<Bytes> current = readOrNone(newest);
    // Without this, loading an unchanged file twice would fill both backups with the same bytes
    // and push out the older one.
    if (current && *current == it->second) return;
    if (current) {
      // The older backup would go. It stays when it holds more play than both
      // the record being backed up and the newest backup.
      const long long older = playOf(readOrNone(BackupPath(key, 2)));
      // With play 40 loaded, 10 in the newest and 900 in the older, the older stays. With 950, 900
      // and 850 it is replaced. A missing or unparsable older backup counts as -1 and is never
      // kept.
      const bool keepOlder = older > playOf(it->second) && older > playOf(current);
      // Renaming comes before writing: a crash in between leaves no first backup, and
      // LoadableBackup goes on to the second.
      if (!keepOlder) SaveFile::Rename(newest, BackupPath(key, 2));
    }
    SaveFile::Write(newest, it->second);
  } catch (const std::exception& e) {
    // Not rethrown, so Replace reads the newest backup again to learn whether it was made.
    Log::Error("backup failed: " + FilePath(key) + ": " + e.what());
  }
}

std::string DataBank::MoveAside(const std::string& key) {
  const std::string file = FilePath(key);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return "";
  std::string aside = SaveFile::MoveAside(file);
  Log::Info("damaged save moved aside: " + aside);
  // The file is gone from its place, so a later Backup must not copy its bytes.
  loaded.erase(key);
  return aside;
}

bool DataBank::HasAside(const std::string& key) const {
  // The name itself, whatever it is (a link counts too).
  std::error_code ec;
  return std::filesystem::exists(
      std::filesystem::symlink_status(kelbo::FilePath::From(FilePath(key) + ".damaged1"), ec));
}

void DataBank::CopyFailed(const std::string& why) {
  // Logs only the first of a run of failures; the error text below follows the latest.
  if (!copyFailed) Log::Error("save failed: the copy to lasting storage: " + why);
  copyFailed = true;
  lastSaveError = "save failed: the copy to lasting storage: " + why;
}

void DataBank::CopyLanded() { copyFailed = false; }

void DataBank::ReplaceWithBackup(const std::string& key, int n) {
  // Read before anything moves, so a backup that vanished since LoadableBackup chose it throws
  // with the damaged file still in place.
  std::optional<Bytes> bytes = SaveFile::Read(BackupPath(key, n));
  if (!bytes) throw std::runtime_error("backup " + BackupPath(key, n) + " went away");
  // The damaged bytes get a name of their own first; the file itself is then
  // replaced in one step, so a start after a crash anywhere here finds either
  // the damaged file (and is offered the restore again) or the restored one.
  const std::string aside = SaveFile::KeepAside(FilePath(key));
  if (!aside.empty()) Log::Info("damaged save kept aside: " + aside);
  loaded.erase(key);
  SaveFile::Write(FilePath(key), *bytes);
  Log::Info("save restored from " + BackupPath(key, n));
}

void DataBank::Damaged(const std::string& file, const std::string& why) const {
  throw std::runtime_error("save file " + file + " is damaged or unreadable: " + why);
}

}  // namespace kelbo
