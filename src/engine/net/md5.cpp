/*
 * Hashes a byte string with the library's init, update and final steps and spells the digest as
 * text.
 */
#include "engine/net/md5.h"

#include <md5.h>

#include <cstdint>

namespace Engine::Net {

std::string Md5Hex(std::string_view bytes) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(std::size_t{2} * MD5_DIGEST_LENGTH);
  for (std::uint8_t byte : digest) {
    // High half first: the byte 0x3a gives '3', then 'a'.
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}

}  // namespace Engine::Net
