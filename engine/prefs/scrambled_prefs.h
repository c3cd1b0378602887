#pragma once
// Integers the player should not be able to read or change by editing the preferences file
// (coins, unlock counters). This stops casual editing with the sqlite3 tool or a hex editor; it is
// not protection against someone who reads this code and the file together.
//
// How it works: each database holds a random 32-byte secret, made once when the file is created.
// Two keys are derived from it with HMAC-SHA256 under fixed labels. A row's id is
// HMAC-SHA256(id key, key name), so key names never appear in the file and a key always finds
// the same row, across runs and across updates of the game (as long as the labels and this format
// never change). A row's value is AES-256-GCM over the value's 4 little-endian bytes, with a fresh
// random 12-byte nonce per write and the row id as additional authenticated data; the row holds
// nonce, ciphertext and tag. An edited value, or one copied from another key's row, fails the tag
// and reads as absent: the reader gets its fallback and one log line, never some other number.

#include <cstdint>
#include <string_view>

namespace dw {

namespace prefs_detail {
class Storage;
}

/// Key-value store of scrambled 32-bit integers. Made and owned by PrefsDatabase; single-threaded.
/// Writes and deletes stay in memory until PlainPrefs::save(); reads always see them.
class ScrambledPrefs {
 public:
  ScrambledPrefs(const ScrambledPrefs&) = delete;
  ScrambledPrefs& operator=(const ScrambledPrefs&) = delete;

  /// The integer under `key`, or `fallback` when absent, deleted, or when the stored value fails its
  /// check (edited or damaged; logged once per key per run).
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const;

  /// Stores an integer under `key`. Kept in memory until PlainPrefs::save().
  void setInt(std::string_view key, std::int32_t value);

  /// Removes `key`; reads give their fallback from now on. Kept in memory until PlainPrefs::save().
  void deleteKey(std::string_view key);

 private:
  friend class PrefsDatabase;
  explicit ScrambledPrefs(prefs_detail::Storage& storage) : storage_(storage) {}

  prefs_detail::Storage& storage_;
};

}  // namespace dw
