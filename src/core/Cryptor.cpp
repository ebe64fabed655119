#include "core/Cryptor.h"

// Where the library still has its block-cipher calls (the desktop's shared
// libcrypto), the save uses them: the EVP interface would first set up the
// library's whole provider of algorithms, about 2 MB of resident code for one
// cipher. The builds whose libcrypto is made without them (browser, Windows)
// go through EVP. Both give the same bytes (a test pins them).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/opensslconf.h>
#if !defined(OPENSSL_NO_DEPRECATED_3_0)
#define KELBO_AES_BLOCKS 1
#include <openssl/aes.h>
#include <openssl/crypto.h>
#else
#include <openssl/err.h>
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "BuildConfig.h"
#include "engine/Utf8.h"

namespace kelbo {

const std::string Cryptor::EncryptionKey = KELBO_CIPHER_KEY_TEXT;
const std::string Cryptor::EncryptionIV = KELBO_CIPHER_IV_TEXT;

namespace {

[[noreturn]] void Fail(const std::string& what) {
#ifndef KELBO_AES_BLOCKS
  // Drop OpenSSL's queued reasons so they don't surface in a later call.
  ERR_clear_error();
#endif
  throw std::runtime_error("cipher: " + what);
}

constexpr size_t kBlock = Cryptor::BlockSize / 8;

#ifdef KELBO_AES_BLOCKS
// AES-256-CBC with PKCS#7 padding.
Bytes Run(const Cryptor::AesCipher& aes, const Bytes& in) {
  const std::string& k = aes.key;
  const std::string& v = aes.iv;
  const bool encrypt = aes.encrypt;
  AES_KEY key;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(k.data());
  if ((encrypt ? AES_set_encrypt_key(keyBytes, Cryptor::KeySize, &key)
               : AES_set_decrypt_key(keyBytes, Cryptor::KeySize, &key)) != 0)
    Fail("cannot set up AES-256-CBC");
  unsigned char ivBytes[kBlock];
  std::copy(v.begin(), v.end(), ivBytes);
  Bytes out;
  if (encrypt) {
    // Padded and encrypted in place: no second copy of the plain text to wipe.
    const size_t pad = kBlock - in.size() % kBlock;
    out.reserve(in.size() + pad);
    out.assign(in.begin(), in.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    AES_cbc_encrypt(out.data(), out.data(), out.size(), &key, ivBytes, AES_ENCRYPT);
  } else {
    out.resize(in.size());
    AES_cbc_encrypt(in.data(), out.data(), in.size(), &key, ivBytes, AES_DECRYPT);
    const size_t pad = out.empty() ? 0 : out.back();
    bool ok = pad >= 1 && pad <= kBlock && pad <= out.size();
    for (size_t i = 0; ok && i < pad; ++i) ok = out[out.size() - 1 - i] == pad;
    if (!ok) {
      OPENSSL_cleanse(out.data(), out.size());
      Fail("bad padding (wrong key or damaged data)");
    }
    out.resize(out.size() - pad);
  }
  OPENSSL_cleanse(&key, sizeof key);
  return out;
}
#else
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Bytes Run(const Cryptor::AesCipher& aes, const Bytes& in) {
  const std::string& k = aes.key;
  const std::string& v = aes.iv;
  const bool encrypt = aes.encrypt;
  CtxPtr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher: cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(k.data()),
                        reinterpret_cast<const unsigned char*>(v.data()), encrypt ? 1 : 0) != 1)
    Fail("cannot set up AES-256-CBC");
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7
  Bytes out(in.size() + EVP_MAX_BLOCK_LENGTH);
  int n = 0;
  int total = 0;
  if (!in.empty()) {
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
      Fail(encrypt ? "encryption failed" : "decryption failed");
    total = n;
  }
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &n) != 1)
    Fail(encrypt ? "encryption failed" : "bad padding (wrong key or damaged data)");
  total += n;
  out.resize(static_cast<size_t>(total));
  return out;
}
#endif

}  // namespace

// With len 5, "abc" becomes "abc.."; with len 4, "abcdef" becomes "abcd".
std::string Cryptor::PaddingString(const std::string& str, int len) {
  if (len < 0) len = 0;
  // Find where the len-th code point ends.
  size_t pos = 0;
  int count = 0;
  // pos counts bytes and count counts characters. Once len characters are counted neither moves
  // again, so the cut never falls inside a character.
  ForEachUtf8Char(str, [&](std::string_view c) {
    if (count >= len) return false;
    pos += c.size();
    ++count;
    return true;
  });
  std::string out = str.substr(0, pos);
  // Cannot go negative: len is at least 0 and count stops at len.
  out.append(static_cast<size_t>(len - count), '.');
  return out;
}

std::string Cryptor::CreateKeyFromString(const std::string& str) { return PaddingString(str, KeySize / 8); }

std::string Cryptor::CreateIVFromString(const std::string& str) { return PaddingString(str, BlockSize / 8); }

void Cryptor::SetAesParams(AesCipher* aes, const std::string& key, const std::string& iv, bool forEncrypt) {
  aes->key = CreateKeyFromString(key);
  aes->iv = CreateIVFromString(iv);
  aes->encrypt = forEncrypt;
  // Fitting counts characters; a non-ASCII text would give the wrong number of bytes.
  if (aes->key.size() != KeySize / 8) Fail("key text must fit to " + std::to_string(KeySize / 8) + " bytes");
  if (aes->iv.size() != kBlock) Fail("IV text must fit to " + std::to_string(kBlock) + " bytes");
}

Bytes Cryptor::Encrypt(const Bytes& rawData) {
  // Every save uses the build's key and IV: they are fitted once.
  static const AesCipher aes = [] {
    AesCipher a;
    SetAesParams(&a, EncryptionKey, EncryptionIV, true);
    return a;
  }();
  return Run(aes, rawData);
}

Bytes Cryptor::Decrypt(const Bytes& encryptedData) { return Decrypt(encryptedData, EncryptionKey, EncryptionIV); }

Bytes Cryptor::Encrypt(const Bytes& rawData, const std::string& key, const std::string& iv) {
  AesCipher aes;
  SetAesParams(&aes, key, iv, true);
  return Run(aes, rawData);
}

Bytes Cryptor::Decrypt(const Bytes& encryptedData, const std::string& key, const std::string& iv) {
  // Ciphertext is never empty: even no data encrypts to one block of padding.
  if (encryptedData.empty()) Fail("no data");
  if (encryptedData.size() % (BlockSize / 8) != 0)
    Fail("length " + std::to_string(encryptedData.size()) + " is not a whole number of " +
         std::to_string(BlockSize / 8) + "-byte blocks");
  AesCipher aes;
  SetAesParams(&aes, key, iv, false);
  return Run(aes, encryptedData);
}

}  // namespace kelbo
