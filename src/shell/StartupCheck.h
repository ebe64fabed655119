#pragma once
// Problems that stop the game before its first frame. Each check answers with
// one line for the player; the game prints it and exits 1 instead of running
// blank or silently failing to save.
#include <string>

namespace kelbo {

class StartupCheck {
 public:
  // The folder the save goes in, `name` inside the data folder `dir` ("" when
  // no per-user folder is known), must be (or become) a folder the game can
  // write; it is created when missing. A symbolic link there is followed:
  // `saveFolder` is where the save really goes. Nothing in it is read or changed.
  static bool DataFolder(const std::string& dir, const std::string& name, std::string* saveFolder, std::string* why);
  // One file of each kind the first screens load, under the asset folders.
  static bool Assets(std::string* why);
};

}  // namespace kelbo
