#pragma once
// Settings and progress the game keeps between runs, stored readable on purpose: anyone with the
// sqlite3 tool can look at (and fix) these values, so nothing here should be worth cheating on.

#include <cstdint>
#include <string>
#include <string_view>

namespace dw {

namespace prefs_detail {
class Storage;
}

/// Key-value store of strings and 32-bit integers. Made and owned by PrefsDatabase; single-threaded.
/// Writes stay in memory until save(); reads always see them.
class PlainPrefs {
 public:
  PlainPrefs(const PlainPrefs&) = delete;
  PlainPrefs& operator=(const PlainPrefs&) = delete;

  /// True when `key` holds a value of either type, saved or not.
  bool hasKey(std::string_view key) const;

  /// The string under `key`; "" when absent or when the key holds an integer.
  std::string getString(std::string_view key) const;
  /// The string under `key`; `fallback` when absent or when the key holds an integer.
  std::string getString(std::string_view key, std::string_view fallback) const;

  /// The integer under `key`; 0 when absent or when the key holds a string.
  std::int32_t getInt(std::string_view key) const;
  /// The integer under `key`; `fallback` when absent or when the key holds a string.
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const;

  /// Stores a string under `key`, replacing any earlier value of either type. Kept in memory until save().
  void setString(std::string_view key, std::string_view value);
  /// Stores an integer under `key`, replacing any earlier value of either type. Kept in memory until save().
  void setInt(std::string_view key, std::int32_t value);

  /// Makes every unsaved write of this store AND of the scrambled store durable in one transaction;
  /// a crash or kill after it returns true loses none of them. On failure it keeps the writes in
  /// memory for the next save and returns false; the first failure of a run of them logs one line.
  bool save();

 private:
  friend class PrefsDatabase;
  explicit PlainPrefs(prefs_detail::Storage& storage) : storage_(storage) {}

  prefs_detail::Storage& storage_;
};

}  // namespace dw
