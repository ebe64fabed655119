#pragma once
// What the page does for the transfer in the browser build: the Clipboard
// API, a text box to paste into, a file picker, a download and the address's
// #import= part. Elsewhere each call does nothing and answers false.
#include <string>

#include "core/Cryptor.h"

namespace kelbo {

class WebTransfer {
 public:
  // Puts the code in the page's selectable text box (the copy fallback).
  static void ShowCode(const std::string& code);
  // Offers bytes as a download named name; false where there is no page.
  static bool Download(const Bytes& bytes, const std::string& name);
  // Opens the page's paste box / file picker; what the player gives comes
  // back through TransferMgr's offers. False where there is no page.
  static bool AskForCode();
  static bool PickFile();
  // Removes #import= from the address so a reload does not ask again.
  static void ForgetAddressImport();
};

}  // namespace kelbo
