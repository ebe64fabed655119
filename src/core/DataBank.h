#pragma once
// The save bank: records in memory under text keys, one encrypted file per key
// in SaveData/ of the app's private storage. The bank owns its records; Get
// hands out the shared record itself, so every holder sees every change.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/PlayerData.h"

namespace kelbo {

class DataBank {
 public:
  static inline const std::string path = "SaveData";
  static inline const std::string extension = "dat";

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
    std::optional<std::string> text = ReadText(key);
    if (!text) return false;
    std::shared_ptr<T> record;
    try {
      record = std::make_shared<T>(T::FromJson(*text));
    } catch (const std::exception& e) {
      Damaged(key, e.what());
    }
    bank[key] = std::move(record);
    return true;
  }

  const std::string& SavePath() const { return fullPath; }
  std::string FilePath(const std::string& key) const;      // fullPath/key.dat
  std::string TempFilePath(const std::string& key) const;  // written first, then renamed over FilePath

 private:
  DataBank();
  // Decrypted file text, or none when there is no file; throws when damaged.
  std::optional<std::string> ReadText(const std::string& key) const;
  [[noreturn]] void Damaged(const std::string& key, const std::string& why) const;

  std::map<std::string, std::shared_ptr<SaveRecord>> bank;
  std::string fullPath;
};

}  // namespace kelbo
