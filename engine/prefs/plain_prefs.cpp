/*
 * Offers typed reads and writes over the Storage it shares with the scrambled store, where unsaved
 * values are found before saved ones.
 */
#include "engine/prefs/plain_prefs.h"

#include <cassert>

#include "engine/prefs/prefs_storage.h"

namespace dw {

bool PlainPrefs::hasKey(std::string_view key) const { return storage_.plainFind(key) != nullptr; }

std::string PlainPrefs::getString(std::string_view key) const { return getString(key, {}); }

std::string PlainPrefs::getString(std::string_view key, std::string_view fallback) const {
  const prefs_detail::PlainValue* value = storage_.plainFind(key);
  // get_if yields null for the other type, so a mismatch acts like a missing key: after
  // setInt("a", 3), getString("a", "x") returns "x" although hasKey("a") is true.
  if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
  return std::string(fallback);
}

std::int32_t PlainPrefs::getInt(std::string_view key) const { return getInt(key, 0); }

std::int32_t PlainPrefs::getInt(std::string_view key, std::int32_t fallback) const {
  const prefs_detail::PlainValue* value = storage_.plainFind(key);
  if (const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr) return *number;
  return fallback;
}

void PlainPrefs::setString(std::string_view key, std::string_view value) {
  assert(!key.empty() && "a stored value has a key");
  // Copied, because the caller's view need not last until save().
  storage_.plainPut(key, std::string(value));
}

void PlainPrefs::setInt(std::string_view key, std::int32_t value) {
  assert(!key.empty() && "a stored value has a key");
  storage_.plainPut(key, value);
}

bool PlainPrefs::save() { return storage_.save(); }

}  // namespace dw
