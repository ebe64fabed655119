// The save reader: bytes as a file holds them, through the cipher, UTF-8 text
// and JSON, to a player record. Any outcome but a crash or a sanitizer report
// is fine; a record that reads must also write and read back equal.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/Cryptor.h"
#include "core/PlayerData.h"

namespace {

void Check(const std::string& text) {
  kelbo::PlayerData p;
  try {
    p = kelbo::PlayerData::FromJson(text);
  } catch (const std::exception&) {
    return;
  }
  try {
    if (!(kelbo::PlayerData::FromJson(p.ToJson()) == p)) std::abort();
  } catch (const std::exception&) {
    std::abort();  // a record that was read must write and read back
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kelbo::Bytes bytes(data, data + size);
  // The plain text straight, so the fuzzer reaches the JSON reader quickly...
  Check(std::string(bytes.begin(), bytes.end()));
  // ...and the file as the game reads it.
  try {
    const kelbo::Bytes plain = kelbo::Cryptor::Decrypt(bytes);
    Check(std::string(plain.begin(), plain.end()));
  } catch (const std::exception&) {
  }
  return 0;
}
