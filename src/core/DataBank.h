#pragma once
// The save bank: records in memory under text keys, one encrypted file per key
// in SaveData/ of the app's private storage. The bank owns its records; Get
// hands out the shared record itself, so every holder sees every change.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Cryptor.h"
#include "core/PlayerData.h"
#include "core/SaveFile.h"

namespace kelbo {

class DataBank {
 public:
  static inline const std::string path = "SaveData";
  static inline const std::string extension = "dat";
  static constexpr int BACKUPS = 2;

  // The single bank, set up on first use from the persistent data path.
  static DataBank& Open();
  // Empties the map and takes the save directory from the current persistent
  // data path again (tests point it at a fresh directory first).
  static void ResetForTests();

  // Memory only.
  void Store(const std::string& key, std::shared_ptr<SaveRecord> obj);
  bool ExistsKey(const std::string& key) const;
  bool IsEmpty() const;
  void Clear();
  void Remove(const std::string& key);

  // The record under key, or none. A record of another kind there throws.
  template <class T>
  std::shared_ptr<T> Get(const std::string& key) const {
    auto it = bank.find(key);
    if (it == bank.end() || !it->second) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(it->second);
    if (!typed) throw std::runtime_error("save bank: the record under \"" + key + "\" is of another kind");
    return typed;
  }

  // Writes the entry of key to its file; false (and nothing written) when the
  // bank holds no record there. The old file is replaced only once the new one
  // is complete on disk: a failure is logged as an error and thrown, and leaves
  // the previous file and the record as they were.
  bool Save(const std::string& key);
  void SaveAll();

  // Reads the file of key as a T into the map. False when there is no file (the
  // map is unchanged and nothing is created). A file that cannot be decrypted or
  // read as a T throws std::runtime_error; map and file are left untouched.
  template <class T>
  bool Load(const std::string& key) {
    std::optional<Bytes> bytes = ReadFile(key, FilePath(key));
    if (!bytes) return false;
    std::shared_ptr<T> record = std::make_shared<T>(Parse<T>(key, FilePath(key), *bytes));
    bank[key] = std::move(record);
    loaded[key] = std::move(*bytes);
    return true;
  }

  // ---- backups: key.backup1.dat (newest) and key.backup2.dat ----
  // Copies the file last loaded for key into the newest backup, keeping the
  // previous newest as the older one. Only a file that loaded is ever copied;
  // one equal to the newest backup is not copied again. When the loaded
  // record holds less play (T::Play()) than the older backup, and so does the
  // newest (a new game started after damage), the older backup stays and the
  // newest is replaced instead. Failures are logged.
  template <class T>
  void Backup(const std::string& key) {
    Rotate(key, [this, &key](const std::optional<Bytes>& bytes) -> long long {
      if (!bytes) return -1;
      try {
        return Parse<T>(key, key, *bytes).Play();
      } catch (const std::exception&) {
        return -1;
      }
    });
  }
  // The number (1 or 2) of the newest backup that reads as a T, or 0.
  template <class T>
  int LoadableBackup(const std::string& key) const {
    for (int n = 1; n <= BACKUPS; ++n) {
      try {
        std::optional<Bytes> bytes = ReadFile(key, BackupPath(key, n));
        if (!bytes) continue;
        Parse<T>(key, BackupPath(key, n), *bytes);
        return n;
      } catch (const std::exception&) {
      }
    }
    return 0;
  }
  // Keeps the damaged file's bytes aside under a new name, puts the newest
  // backup that loads in its place with one replacement and loads it: a crash
  // at any point leaves the damaged file or the restored one, never neither.
  // False when no backup loads (nothing is touched then).
  template <class T>
  bool RestoreBackup(const std::string& key) {
    const int n = LoadableBackup<T>(key);
    if (n == 0) return false;
    ReplaceWithBackup(key, n);
    return Load<T>(key);
  }
  // Renames the file of key to a new name beside it (never deleted, never
  // overwritten); returns that name, or "" when there was no file.
  std::string MoveAside(const std::string& key);
  // Whether a file of key was ever moved or kept aside (key.dat.damagedN).
  bool HasAside(const std::string& key) const;

  // ---- a save from elsewhere (a transfer code, a file) ----
  // The record bytes hold as the save of key, by the same checks as the file
  // at start (size cap, cipher, member ranges); throws std::runtime_error.
  template <class T>
  T Check(const std::string& key, const Bytes& bytes) const {
    const std::string from = "imported save for " + key;
    if (bytes.size() > static_cast<size_t>(SaveFile::MAX_BYTES)) Damaged(from, "more bytes than a save can be");
    return Parse<T>(key, from, bytes);
  }
  // Makes bytes the save of key: the current file becomes the newest backup
  // (a damaged one is moved aside instead), then bytes replace it in one
  // atomic write and load. Throws before writing when bytes do not check or
  // the backup could not be made; the current file is then untouched.
  template <class T>
  void Replace(const std::string& key, const Bytes& bytes) {
    Check<T>(key, bytes);
    std::optional<Bytes> current;
    bool readable = true;
    try {
      current = ReadFile(key, FilePath(key));
      if (current) Parse<T>(key, FilePath(key), *current);
    } catch (const std::exception&) {
      readable = false;
    }
    if (!readable) {
      MoveAside(key);
    } else if (current) {
      loaded[key] = *current;
      Backup<T>(key);
      if (SaveFile::Read(BackupPath(key, 1)) != current)
        throw std::runtime_error("the current save of " + key + " could not be kept as a backup");
    }
    SaveFile::Write(FilePath(key), bytes, /*saveFolder=*/true);
    Load<T>(key);
  }

  // ---- the state of the last write ----
  // The last write failed, or the copy of the files to lasting storage
  // (the browser's) failed since: play in memory is owed to the files.
  bool LastSaveFailed() const { return lastSaveFailed || copyFailed; }
  const std::string& LastSaveError() const { return lastSaveError; }
  // The browser's copy of the save folder to lasting storage failed (or
  // landed again): told from the page.
  void CopyFailed(const std::string& why);
  void CopyLanded();

  const std::string& SavePath() const { return fullPath; }
  std::string FilePath(const std::string& key) const;  // fullPath/key.dat
  std::string BackupPath(const std::string& key, int n) const;

 private:
  DataBank();
  // The file's bytes decrypted, or none when there is no file; throws when damaged.
  std::optional<Bytes> ReadFile(const std::string& key, const std::string& file) const;
  template <class T>
  T Parse(const std::string& key, const std::string& file, const Bytes& bytes) const {
    const std::string text = Decrypt(key, file, bytes);
    try {
      return T::FromJson(text);
    } catch (const std::exception& e) {
      Damaged(file, e.what());
    }
  }
  std::string Decrypt(const std::string& key, const std::string& file, const Bytes& bytes) const;
  void ReplaceWithBackup(const std::string& key, int n);
  void Rotate(const std::string& key, const std::function<long long(const std::optional<Bytes>&)>& playOf);
  [[noreturn]] void Damaged(const std::string& file, const std::string& why) const;

  std::map<std::string, std::shared_ptr<SaveRecord>> bank;
  std::map<std::string, Bytes> loaded;  // the file bytes each key was last loaded from
  std::string fullPath;
  bool lastSaveFailed = false;
  bool copyFailed = false;
  std::string lastSaveError;
};

}  // namespace kelbo
