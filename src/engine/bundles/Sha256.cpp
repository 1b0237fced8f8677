/*
 * Turns bytes into SHA-256 hex text through OpenSSL, and checks or compares such text whatever the
 * case of its letters.
 */
#include "engine/bundles/Sha256.h"

#include <openssl/evp.h>

#include <cctype>

namespace engine::sha256 {

std::string hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xaf gives "af", and 32 bytes give 64 digits.
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 0xf];
  }
  return out;
}

bool isDigest(std::string_view text) {
  if (text.size() != 64) return false;
  // The cast matters: isxdigit is undefined for negative char values.
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace engine::sha256
