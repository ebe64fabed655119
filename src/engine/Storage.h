#pragma once
// The app's private storage directory (the "persistent data path").
#include <string>

namespace kelbo {

class Storage {
 public:
  // SDL's per-user preference path unless a directory was set (--data-dir,
  // tests); "" when there is none (no HOME, or it cannot be written).
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(const std::string& dir);
  // The folder `name` inside the data path, as the start resolved it (a
  // symbolic link followed once), so that every later use agrees.
  static std::string Folder(const std::string& name);
  static void SetResolvedFolder(const std::string& name, const std::string& resolved);
  static void Reset();
  // Told after a save file was replaced; the browser build copies the files
  // to lasting storage from here. No hook on the desktop.
  static void SetSavedHook(void (*hook)());
  static void Saved();
};

}  // namespace kelbo
