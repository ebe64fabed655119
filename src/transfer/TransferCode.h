#pragma once
// The transfer code: a save file's exact bytes as text that survives chat apps
// and copy/paste. "KELBO1." + the bytes in base64url + "." + 8 hex digits of
// the bytes' SHA-256, so a code cut short or mistyped is told apart from text
// that was never a code. Spaces and line breaks a chat app adds are ignored.
#include <optional>
#include <string>

#include "core/Cryptor.h"

namespace kelbo {

class TransferCode {
 public:
  static constexpr const char* PREFIX = "KELBO";
  static constexpr int FORMAT = 1;

  enum class Problem { None, NotACode, CutOrMistyped };

  struct Decoded {
    Problem problem = Problem::None;
    Bytes bytes;
  };

  static std::string Encode(const Bytes& bytes);
  static Decoded Decode(const std::string& text);
};

}  // namespace kelbo
