#include "transfer/TransferCode.h"

// The digest's own calls where the library has them (the desktop): SHA256()
// goes through EVP, which sets up the library's whole provider of algorithms
// and, linked statically, brings all of it into the game. The builds whose
// libcrypto is made without them (browser, Windows) use SHA256(). Both give
// the same digest.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cctype>
#include <cstdio>

namespace kelbo {
namespace {

std::string Header() { return std::string(TransferCode::PREFIX) + std::to_string(TransferCode::FORMAT) + "."; }

std::string Checksum(const Bytes& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
#if !defined(OPENSSL_NO_DEPRECATED_3_0)
  SHA256_CTX sha;
  SHA256_Init(&sha);
  SHA256_Update(&sha, bytes.data(), bytes.size());
  SHA256_Final(digest, &sha);
#else
  SHA256(bytes.data(), bytes.size(), digest);
#endif
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
  return hex;
}

std::string Base64Url(const Bytes& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return out;
}

std::optional<Bytes> FromBase64Url(std::string text) {
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
  if (text.size() % 4 == 1) return std::nullopt;  // no byte count ends there
  for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
  size_t pad = (4 - text.size() % 4) % 4;
  text.append(pad, '=');
  Bytes out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  out.resize(static_cast<size_t>(n) - pad);  // DecodeBlock counts the padding as zero bytes
  return out;
}

}  // namespace

std::string TransferCode::Encode(const Bytes& bytes) { return Header() + Base64Url(bytes) + "." + Checksum(bytes); }

TransferCode::Decoded TransferCode::Decode(const std::string& text) {
  std::string s;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) s += c;
  Decoded d;
  // Another format number is not this game's code either: nothing here reads it.
  if (s.rfind(Header(), 0) != 0) {
    d.problem = Problem::NotACode;
    return d;
  }
  d.problem = Problem::CutOrMistyped;
  const std::string rest = s.substr(Header().size());
  const size_t dot = rest.rfind('.');
  if (dot == std::string::npos) return d;
  std::optional<Bytes> bytes = FromBase64Url(rest.substr(0, dot));
  if (!bytes || bytes->empty() || Checksum(*bytes) != rest.substr(dot + 1)) return d;
  d.problem = Problem::None;
  d.bytes = std::move(*bytes);
  return d;
}

}  // namespace kelbo
