#pragma once
// Internal to prefs: turns key names into row ids and integers into sealed blobs for the scrambled
// store (the scheme is described in scrambled_prefs.h). Changing the labels or the layout here
// makes every value already stored by players unreadable.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dw::prefs_detail {

/// Random per-database secret; stored in the database, never logged.
using Secret = std::array<std::uint8_t, 32>;
/// Id of a scrambled row: HMAC-SHA256 of the key name.
using RowId = std::array<std::uint8_t, 32>;
/// A stored scrambled value: 12-byte nonce, 4-byte ciphertext, 16-byte tag.
using Sealed = std::vector<std::uint8_t>;

/// Fills `out` with a new random secret; false when the system gives no randomness.
bool makeSecret(Secret& out);

/// Holds the two keys derived from a secret; wipes them when destroyed.
class ScrambleCipher {
 public:
  /// Derives the id and value keys from `secret`; `ok()` says whether that worked.
  explicit ScrambleCipher(const Secret& secret);
  ~ScrambleCipher();
  ScrambleCipher(const ScrambleCipher&) = delete;
  ScrambleCipher& operator=(const ScrambleCipher&) = delete;

  /// False when key derivation failed inside OpenSSL; then every call below returns nullopt.
  bool ok() const { return ok_; }

  /// The row id for a key name; the same name always gives the same id for the same secret.
  std::optional<RowId> rowId(std::string_view key) const;

  /// Encrypts `value` bound to `row`; nullopt only when OpenSSL fails.
  std::optional<Sealed> seal(const RowId& row, std::int32_t value) const;

  /// Decrypts a sealed value of `row`; nullopt when it was edited, cut, or sealed for another row.
  std::optional<std::int32_t> open(const RowId& row, std::span<const std::uint8_t> sealed) const;

 private:
  std::array<std::uint8_t, 32> idKey_{};
  std::array<std::uint8_t, 32> valueKey_{};
  bool ok_ = false;
};

}  // namespace dw::prefs_detail
