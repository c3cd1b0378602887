/*
 * The constructor turns one secret into an id key and a value key, and the const methods only read
 * them afterwards. A key name goes through rowId first, and the id it gives must be passed to both
 * seal and open, which mirror each other step by step. When derivation or any later OpenSSL call
 * fails, the caller gets nullopt and no partial result.
 */
#include "engine/prefs/scramble_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

namespace dw::prefs_detail {
namespace {

// Fixed forever: changing either label orphans every scrambled value players already have.
constexpr std::string_view idLabel = "driftwake prefs: row id key v1";
constexpr std::string_view valueLabel = "driftwake prefs: value key v1";

constexpr std::size_t nonceSize = 12;
constexpr std::size_t valueSize = 4;
constexpr std::size_t tagSize = 16;
// 12 + 4 + 16 = 32 bytes; open refuses a blob of any other length.
constexpr std::size_t sealedSize = nonceSize + valueSize + tagSize;

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

bool hmacSha256(std::span<const std::uint8_t> key, std::string_view data, std::array<std::uint8_t, 32>& out) {
  unsigned int length = 0;
  const unsigned char* result = HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
                                     reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data(), &length);
  return result != nullptr && length == out.size();
}

}  // namespace

bool makeSecret(Secret& out) { return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1; }

ScrambleCipher::ScrambleCipher(const Secret& secret) {
  // The && skips the second derivation when the first fails, and ok_ then keeps every method away
  // from half-made keys.
  ok_ = hmacSha256(secret, idLabel, idKey_) && hmacSha256(secret, valueLabel, valueKey_);
}

ScrambleCipher::~ScrambleCipher() {
  // A plain memset here could be optimised away, since the memory is about to die; OPENSSL_cleanse
  // is not.
  OPENSSL_cleanse(idKey_.data(), idKey_.size());
  OPENSSL_cleanse(valueKey_.data(), valueKey_.size());
}

std::optional<RowId> ScrambleCipher::rowId(std::string_view key) const {
  RowId row;
  if (!ok_ || !hmacSha256(idKey_, key, row)) return std::nullopt;
  return row;
}

std::optional<Sealed> ScrambleCipher::seal(const RowId& row, std::int32_t value) const {
  if (!ok_) return std::nullopt;
  // Little-endian on purpose: the file must read the same on any machine the game runs on.
  const auto bits = static_cast<std::uint32_t>(value);
  // For example 258 (0x00000102) becomes 02 01 00 00, and -2 becomes FE FF FF FF.
  const std::array<std::uint8_t, valueSize> plain = {
      static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
      static_cast<std::uint8_t>(bits >> 24)};

  Sealed sealed(sealedSize);
  std::uint8_t* nonce = sealed.data();
  std::uint8_t* body = nonce + nonceSize;
  std::uint8_t* tag = body + valueSize;
  // GCM loses its protection if a nonce repeats under one key, so without fresh random bytes
  // nothing is sealed.
  if (RAND_bytes(nonce, static_cast<int>(nonceSize)) != 1) return std::nullopt;

  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  // The order matters: the row id goes in first, with a null output because it is authenticated
  // but not encrypted, then the value, and the tag can be fetched only after the final step. GCM
  // adds no padding, so 4 bytes in must give 4 bytes out.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, valueKey_.data(), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &length, row.data(), static_cast<int>(row.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), body, &length, plain.data(), static_cast<int>(plain.size())) != 1 ||
      length != static_cast<int>(valueSize) || EVP_EncryptFinal_ex(ctx.get(), body + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tagSize), tag) != 1)
    return std::nullopt;
  return sealed;
}

std::optional<std::int32_t> ScrambleCipher::open(const RowId& row, std::span<const std::uint8_t> sealed) const {
  // The length is checked before any pointer is formed, as the fixed offsets below would otherwise
  // run past a short blob.
  if (!ok_ || sealed.size() != sealedSize) return std::nullopt;
  const std::uint8_t* nonce = sealed.data();
  const std::uint8_t* body = nonce + nonceSize;
  // OpenSSL takes the expected tag through a non-const pointer but only reads it.
  std::array<std::uint8_t, tagSize> tag;
  std::copy(body + valueSize, body + valueSize + tagSize, tag.begin());

  std::array<std::uint8_t, valueSize> plain{};
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  // The expected tag has to be set before the final step, which compares it. Until that succeeds,
  // plain holds unverified bytes, so they are not returned on failure.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, valueKey_.data(), nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &length, row.data(), static_cast<int>(row.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &length, body, static_cast<int>(valueSize)) != 1 ||
      length != static_cast<int>(valueSize) ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tagSize), tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &length) != 1)
    return std::nullopt;

  // Each byte is widened before its shift so a high bit in the top one cannot land in a signed
  // int's sign bit; 02 01 00 00 gives 2 + 256 = 258.
  const std::uint32_t bits = static_cast<std::uint32_t>(plain[0]) | static_cast<std::uint32_t>(plain[1]) << 8 |
                             static_cast<std::uint32_t>(plain[2]) << 16 | static_cast<std::uint32_t>(plain[3]) << 24;
  return static_cast<std::int32_t>(bits);
}

}  // namespace dw::prefs_detail
