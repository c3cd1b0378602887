/*
 * Each call turns the key name into a row id with the storage's cipher, then reads or changes that
 * row in the storage's memory. Nothing here writes the file, and values cross into the storage
 * only in sealed form.
 */
#include "engine/prefs/scrambled_prefs.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_storage.h"

namespace dw {

std::int32_t ScrambledPrefs::getInt(std::string_view key, std::int32_t fallback) const {
  const prefs_detail::ScrambleCipher& cipher = storage_.cipher();
  const std::optional<prefs_detail::RowId> row = cipher.rowId(key);
  if (!row) return fallback;
  const prefs_detail::Sealed* sealed = storage_.scrambledFind(*row);
  if (!sealed) return fallback;
  if (std::optional<std::int32_t> value = cipher.open(*row, *sealed)) return *value;

  // Forgotten in memory so the line comes once per run; the row stays until the key is written again.
  storage_.log().write("prefs: the stored scrambled value of '" + std::string(key) +
      "' failed its check (edited or damaged); reading it as absent");
  // Allowed in a const method because storage_ is a reference; the next getInt finds no row and
  // returns the fallback without logging.
  storage_.scrambledForget(*row);
  return fallback;
}

void ScrambledPrefs::setInt(std::string_view key, std::int32_t value) {
  assert(!key.empty() && "a stored value has a key");
  const prefs_detail::ScrambleCipher& cipher = storage_.cipher();
  const std::optional<prefs_detail::RowId> row = cipher.rowId(key);
  // Sealing is tried only with an id, so a value in sealed means row has one too, which the
  // dereference below relies on.
  std::optional<prefs_detail::Sealed> sealed = row ? cipher.seal(*row, value) : std::nullopt;
  if (!sealed) {
    storage_.log().write("prefs: could not scramble the new value of '" + std::string(key) + "'; the write is dropped");
    return;
  }
  storage_.scrambledPut(*row, std::move(*sealed));
}

void ScrambledPrefs::deleteKey(std::string_view key) {
  if (const std::optional<prefs_detail::RowId> row = storage_.cipher().rowId(key)) storage_.scrambledErase(*row);
}

}  // namespace dw
