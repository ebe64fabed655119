#pragma once
// The app's private storage directory (the "persistent data path").
#include <string>

namespace kelbo {

class Storage {
 public:
  // SDL's per-user preference path unless a directory was set (--data-dir, tests).
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(const std::string& dir);
  static void Reset();
  // Told after a save file was replaced; the browser build copies the files
  // to lasting storage from here. No hook on the desktop.
  static void SetSavedHook(void (*hook)());
  static void Saved();
};

}  // namespace kelbo
