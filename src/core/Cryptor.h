#pragma once
// The save cipher: AES-256 in CBC mode with PKCS#7 padding. The key and IV are
// texts fixed by the build, so every build made with the same settings reads
// the same save files.
#include <cstdint>
#include <string>
#include <vector>

namespace kelbo {

using Bytes = std::vector<std::uint8_t>;

class Cryptor {
 public:
  static constexpr int KeySize = 256;   // bits
  static constexpr int BlockSize = 128;  // bits; also the IV length
  static const std::string EncryptionKey;
  static const std::string EncryptionIV;

  static Bytes Encrypt(const Bytes& rawData);
  static Bytes Decrypt(const Bytes& encryptedData);
  // Decrypt throws std::runtime_error for a length that is not a whole number
  // of blocks or for padding that is not PKCS#7.
  static Bytes Encrypt(const Bytes& rawData, const std::string& key, const std::string& iv);
  static Bytes Decrypt(const Bytes& encryptedData, const std::string& key, const std::string& iv);

  // A cipher set up for AES-256-CBC with PKCS#7 padding: the key and IV
  // bytes fitted from their texts, and its direction.
  struct AesCipher {
    std::string key;  // KeySize / 8 bytes
    std::string iv;   // BlockSize / 8 bytes
    bool encrypt = true;
  };
  // Sets up aes with the key and IV fitted from the texts; throws
  // std::runtime_error for a text that does not fit to its byte length.
  static void SetAesParams(AesCipher* aes, const std::string& key, const std::string& iv, bool forEncrypt);

  static std::string CreateKeyFromString(const std::string& str);  // fitted to KeySize / 8
  static std::string CreateIVFromString(const std::string& str);   // fitted to BlockSize / 8
  // Fits str to len characters: appends "." while shorter, keeps the first
  // len characters when longer. Characters are UTF-8 code points.
  static std::string PaddingString(const std::string& str, int len);
};

}  // namespace kelbo
