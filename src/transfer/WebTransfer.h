#pragma once
// What the page does for the transfer in the browser build: the Clipboard
// API, a selectable box with the code, a text box to paste into, a file
// picker, a download and the address's #import= part. Elsewhere each call
// does nothing and answers false.
#include <string>

#include "core/Cryptor.h"

namespace kelbo {

class GameObject;

class WebTransfer {
 public:
  // Shows code in a selectable box over label (the copy fallback); "" hides it.
  static void ShowCode(const std::string& code, const GameObject* label);
  // Also hands text to the system clipboard (the Clipboard API).
  static void Copy(const std::string& text);
  // Offers bytes as a download named name; false where there is no page.
  static bool Download(const Bytes& bytes, const std::string& name);
  // Opens the page's paste box / file picker; what the player gives comes
  // back through TransferMgr's offers. False where there is no page.
  static bool AskForCode();
  static bool PickFile();
  // The code in the page address's #import= part, or "".
  static std::string AddressCode();
  // Removes #import= from the address so a reload does not ask again.
  static void ForgetAddressImport();
};

}  // namespace kelbo
