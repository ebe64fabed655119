#pragma once
// The system clipboard as the transfer panel uses it. Without a window the
// clipboard is the game's own text, so scripts can paste and read copies.
#include <string>

namespace kelbo {

class Clipboard {
 public:
  static void Copy(const std::string& text);
  static std::string Paste();
  // What the game copied last ("" before any copy).
  static const std::string& LastCopied();
  // What the next paste reads, as if another program had copied it.
  static void Offer(const std::string& text);
};

}  // namespace kelbo
