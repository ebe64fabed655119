#include "core/Cryptor.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "BuildConfig.h"
#include "engine/Utf8.h"

namespace kelbo {

const std::string Cryptor::EncryptionKey = KELBO_CIPHER_KEY_TEXT;
const std::string Cryptor::EncryptionIV = KELBO_CIPHER_IV_TEXT;

namespace {

using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CtxPtr NewContext() {
  CtxPtr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher: cannot create a cipher context");
  return ctx;
}

[[noreturn]] void Fail(const std::string& what) {
  // Drop OpenSSL's queued reasons so they don't surface in a later call.
  ERR_clear_error();
  throw std::runtime_error("cipher: " + what);
}

Bytes Run(EVP_CIPHER_CTX* ctx, const Bytes& in, bool encrypt) {
  Bytes out(in.size() + EVP_MAX_BLOCK_LENGTH);
  int n = 0;
  int total = 0;
  if (!in.empty()) {
    if (EVP_CipherUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
      Fail(encrypt ? "encryption failed" : "decryption failed");
    total = n;
  }
  if (EVP_CipherFinal_ex(ctx, out.data() + total, &n) != 1)
    Fail(encrypt ? "encryption failed" : "bad padding (wrong key or damaged data)");
  total += n;
  out.resize(static_cast<size_t>(total));
  return out;
}

}  // namespace

std::string Cryptor::PaddingString(const std::string& str, int len) {
  if (len < 0) len = 0;
  // Find where the len-th code point ends.
  size_t pos = 0;
  int count = 0;
  ForEachUtf8Char(str, [&](std::string_view c) {
    if (count >= len) return false;
    pos += c.size();
    ++count;
    return true;
  });
  std::string out = str.substr(0, pos);
  out.append(static_cast<size_t>(len - count), '.');
  return out;
}

std::string Cryptor::CreateKeyFromString(const std::string& str) { return PaddingString(str, KeySize / 8); }

std::string Cryptor::CreateIVFromString(const std::string& str) { return PaddingString(str, BlockSize / 8); }

void Cryptor::SetAesParams(EVP_CIPHER_CTX* aes, const std::string& key, const std::string& iv, bool forEncrypt) {
  const std::string k = CreateKeyFromString(key);
  const std::string v = CreateIVFromString(iv);
  // Fitting counts characters; a non-ASCII text would give the wrong number of bytes.
  if (k.size() != KeySize / 8) Fail("key text must fit to " + std::to_string(KeySize / 8) + " bytes");
  if (v.size() != BlockSize / 8) Fail("IV text must fit to " + std::to_string(BlockSize / 8) + " bytes");
  const EVP_CIPHER* cipher = EVP_aes_256_cbc();
  if (EVP_CipherInit_ex(aes, cipher, nullptr, reinterpret_cast<const unsigned char*>(k.data()),
                        reinterpret_cast<const unsigned char*>(v.data()), forEncrypt ? 1 : 0) != 1)
    Fail("cannot set up AES-256-CBC");
  EVP_CIPHER_CTX_set_padding(aes, 1);  // PKCS#7
}

Bytes Cryptor::Encrypt(const Bytes& rawData) { return Encrypt(rawData, EncryptionKey, EncryptionIV); }

Bytes Cryptor::Decrypt(const Bytes& encryptedData) { return Decrypt(encryptedData, EncryptionKey, EncryptionIV); }

Bytes Cryptor::Encrypt(const Bytes& rawData, const std::string& key, const std::string& iv) {
  CtxPtr ctx = NewContext();
  SetAesParams(ctx.get(), key, iv, true);
  return Run(ctx.get(), rawData, true);
}

Bytes Cryptor::Decrypt(const Bytes& encryptedData, const std::string& key, const std::string& iv) {
  // Ciphertext is never empty: even no data encrypts to one block of padding.
  if (encryptedData.empty()) Fail("no data");
  if (encryptedData.size() % (BlockSize / 8) != 0)
    Fail("length " + std::to_string(encryptedData.size()) + " is not a whole number of " +
         std::to_string(BlockSize / 8) + "-byte blocks");
  CtxPtr ctx = NewContext();
  SetAesParams(ctx.get(), key, iv, false);
  return Run(ctx.get(), encryptedData, false);
}

}  // namespace kelbo
