/*
 * Hashes the bytes in one call and spells the 16-byte digest two digits per byte, high half first,
 * so 0x3a gives "3" then "a".
 */
#include "platform/crypto/md5.h"

#include <openssl/evp.h>

namespace dw {

std::string md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1 || size != 16) {
    return {};
  }
  static constexpr char hexDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * size);
  for (unsigned int i = 0; i < size; ++i) {
    out += hexDigits[digest[i] >> 4];
    out += hexDigits[digest[i] & 0xf];
  }
  return out;
}

}  // namespace dw
