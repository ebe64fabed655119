/*
 * Pins down the encryption of save files: ciphertext sizes, exact bytes for a known key, the
 * fitting of key and IV texts to their lengths, and the refusal of broken input. Most checks go
 * through Encrypt and Decrypt, first with the default key and IV and then with altered ones, so a
 * change in the fitting shows up as different bytes. The tests share no state beyond the constants
 * EncryptionKey and EncryptionIV, from which several of them build their variants.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Cryptor.h"

namespace kelbo {
namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Cryptor, CiphertextIsTheNextWholeBlockAboveThePlaintext) {
  // PKCS#7 adds 1 to 16 bytes, so a text that already fills its blocks gains a whole one: 16
  // becomes 32. For 300 bytes, 18 blocks are full and the 19th holds the remaining 12 and the
  // padding: 19 * 16 = 304.
  const std::pair<size_t, size_t> cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 48}, {300, 304}};
  for (auto [plain, cipher] : cases) {
    Bytes raw(plain, 'x');
    Bytes enc = Cryptor::Encrypt(raw);
    EXPECT_EQ(enc.size(), cipher) << plain << " bytes";
    EXPECT_EQ(Cryptor::Decrypt(enc), raw) << plain << " bytes";
  }
}

// Save files written by any build must read back in every other: the bytes
// of a few texts under a fixed key and IV, as AES-256-CBC with PKCS#7 gives them.
TEST(Cryptor, CiphertextIsTheStandardOneForAKnownKey) {
  const std::string key = "5830271946QWLZMBTRXKHVNDGPCJYSFE", iv = "7419305862RTKWQZ";
  auto hex = [](const Bytes& b) {
    std::string s;
    for (std::uint8_t c : b) s += "0123456789abcdef"[c >> 4], s += "0123456789abcdef"[c & 15];
    return s;
  };
  const std::pair<std::string, std::string> cases[] = {
      {"", "3791425387104f6f8c78a080a810b49e"},
      {"exactly sixteen!", "03027b8958816944e857b001bbdc9d0d0d8621948204dcf018742e864f32a5f8"},
      {R"({"charId":1,"name":"ケルボ"})", "accf06e0778edf4c0b66405f31a2fe52f019dcdbab292e3f9d953ea98a37388e"},
  };
  for (const auto& [plain, cipher] : cases) {
    EXPECT_EQ(hex(Cryptor::Encrypt(Text(plain), key, iv)), cipher) << plain;
    EXPECT_EQ(Cryptor::Decrypt(Cryptor::Encrypt(Text(plain), key, iv), key, iv), Text(plain)) << plain;
  }
}

// Getting the default texts back unchanged means that they need neither padding nor cutting. The
// tests that shorten or extend them by one character rely on this.
TEST(Cryptor, BuildSettingsHaveTheFittedLengths) {
  EXPECT_EQ(Cryptor::CreateKeyFromString(Cryptor::EncryptionKey), Cryptor::EncryptionKey);
  EXPECT_EQ(Cryptor::CreateIVFromString(Cryptor::EncryptionIV), Cryptor::EncryptionIV);
}

TEST(Cryptor, PaddingStringFitsTextToLength) {
  const struct {
    std::string in;
    int len;
    std::string out;
  } cases[] = {
      {"abc", 5, "abc.."},
      {"abcde", 5, "abcde"},
      {"abcdef", 5, "abcde"},
      {"", 3, "..."},
      {"abc", 0, ""},
      {"ab\u3042c", 3, "ab\u3042"},  // counts characters, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(Cryptor::PaddingString(c.in, c.len), c.out) << c.in << " to " << c.len;
}

TEST(Cryptor, KeyOf31CharactersGainsAFullStopAndKeyOf33LosesItsLast) {
  const std::string key32 = Cryptor::EncryptionKey;
  const std::string key31 = key32.substr(0, 31);
  const std::string iv = Cryptor::EncryptionIV;
  const Bytes raw = Text(R"({"charId":1})");

  EXPECT_EQ(Cryptor::CreateKeyFromString(key31), key31 + ".");
  // Equal ciphertexts show that Encrypt fits the key itself, so callers may pass it unfitted.
  EXPECT_EQ(Cryptor::Encrypt(raw, key31, iv), Cryptor::Encrypt(raw, key31 + ".", iv));
  // This holds only while the default key does not end in a full stop; otherwise the fitted
  // 31-character key would equal it.
  EXPECT_NE(Cryptor::Encrypt(raw, key31, iv), Cryptor::Encrypt(raw, key32, iv));

  EXPECT_EQ(Cryptor::CreateKeyFromString(key32 + "Z"), key32);
  EXPECT_EQ(Cryptor::Encrypt(raw, key32 + "Z", iv), Cryptor::Encrypt(raw));

  EXPECT_EQ(Cryptor::CreateIVFromString(iv + "Q"), iv);
  EXPECT_EQ(Cryptor::Encrypt(raw, key32, iv.substr(0, 15)), Cryptor::Encrypt(raw, key32, iv.substr(0, 15) + "."));
}

TEST(Cryptor, DecryptRejectsBrokenCiphertext) {
  const Bytes good = Cryptor::Encrypt(Text("some player record text"));
  // The text has 23 bytes and its ciphertext 32, so these two have 31 and 33 bytes, neither a
  // whole number of blocks.
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes extended = good;
  extended.push_back(0);
  // The first block of a ciphertext decrypts to exactly the first 16 plain
  // bytes, so its last byte acts as the padding: these are never valid.
  auto firstBlockEndingIn = [](std::uint8_t b14, std::uint8_t b15) {
    Bytes raw(16, 'a');
    raw[14] = b14;
    raw[15] = b15;
    // Sixteen plain bytes encrypt to two blocks, the second being all padding. Keeping just the
    // first leaves the chosen bytes where Decrypt looks for the padding.
    Bytes enc = Cryptor::Encrypt(raw);
    return Bytes(enc.begin(), enc.begin() + 16);
  };
  // A valid last byte lies in 1 to 16 and is repeated that many times. 0x00 and 0x11 (17) fall
  // outside the range; 0x02 asks for two bytes of 2, but the one before it is 1.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", Bytes{}},
      {"one byte short", truncated},
      {"one byte long", extended},
      {"padding of zero", firstBlockEndingIn('a', 0x00)},
      {"padding longer than a block", firstBlockEndingIn('a', 0x11)},
      {"padding bytes disagree", firstBlockEndingIn(0x01, 0x02)},
  };
  for (const auto& [name, bytes] : cases) EXPECT_THROW(Cryptor::Decrypt(bytes), std::runtime_error) << name;

  std::string otherKey = Cryptor::EncryptionKey;
  // Whatever the first character is, this replaces it with a different one, so the key is wrong
  // without changing its length.
  otherKey[0] = otherKey[0] == 'A' ? 'B' : 'A';
  // A wrong key almost always leaves invalid padding; when it does not, the
  // text it gives must at least differ.
  try {
    EXPECT_NE(Cryptor::Decrypt(good, otherKey, Cryptor::EncryptionIV), Text("some player record text"));
  } catch (const std::runtime_error&) {
  }
}

TEST(Cryptor, KeyThatFitsToTheWrongNumberOfBytesIsRefused) {
  // 32 characters, but one of them takes three bytes in UTF-8.
  const std::string key = "\u3042" + Cryptor::EncryptionKey.substr(1);
  // Fitting counts characters and leaves this key as it is, at 3 + 31 = 34 bytes, while AES-256
  // needs exactly 32. The mismatch must end in an exception.
  EXPECT_THROW(Cryptor::Encrypt(Text("x"), key, Cryptor::EncryptionIV), std::runtime_error);
  Cryptor::AesCipher aes;
  EXPECT_THROW(Cryptor::SetAesParams(&aes, key, Cryptor::EncryptionIV, true), std::runtime_error);
}

TEST(Cryptor, SetAesParamsFitsTheTextsAndKeepsTheDirection) {
  Cryptor::AesCipher aes;
  Cryptor::SetAesParams(&aes, "short", "iv", false);
  // Five characters and 27 full stops make the 32 of a key; below, 2 and 14 make the 16 of an IV.
  EXPECT_EQ(aes.key, "short" + std::string(27, '.'));
  EXPECT_EQ(aes.iv, "iv" + std::string(14, '.'));
  EXPECT_FALSE(aes.encrypt);
}

}  // namespace
}  // namespace kelbo
