#pragma once
// The one file that holds everything the game keeps between runs: <data folder>/prefs.sqlite,
// with a readable store (PlainPrefs) and a scrambled one (ScrambledPrefs).

#include <filesystem>
#include <memory>

#include "engine/core/log.h"

#include "engine/prefs/plain_prefs.h"
#include "engine/prefs/scrambled_prefs.h"

namespace dw {

/// Opens the preferences file and owns both stores. Storage trouble never throws or crashes:
/// - a damaged file (not SQLite, failing its integrity check, wrong tables) is renamed to
///   prefs.sqlite.corrupt-YYYYMMDD-HHMMSS (never overwriting an earlier one), logged, and replaced
///   by a fresh empty file; but a file that opens soundly once a log (-wal) beside it is set aside is
///   kept, the log moved to prefs.sqlite-wal.corrupt-YYYYMMDD-HHMMSS, with one log line;
/// - when not one stored scrambled value opens with the file's scrambling secret (the secret or the
///   rows were replaced), one line is logged and they all read as absent; the file is untouched;
/// - a file that can be read but not written (a read-only folder, a disk too full for the log's index)
///   is read, with one log line, and the writes stay in memory;
/// - when no file can be used at all (folder cannot be made, file cannot be opened, file written by
///   a newer version of the game) one line is logged and both stores work in memory only.
/// While no file is open for writing, each save tries to open one again; a save that fails keeps its
/// writes for the next, and a run of failed saves logs one line.
class PrefsDatabase {
 public:
  /// Opens or creates `dataFolder`/prefs.sqlite, creating the folder when missing; trouble is told to `log`,
  /// which must outlive this.
  PrefsDatabase(const std::filesystem::path& dataFolder, Log& log);
  /// Closes the file. Writes not saved are dropped, exactly as after a crash.
  ~PrefsDatabase();

  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  /// The readable store; the reference is valid as long as this database.
  PlainPrefs& plain() { return plain_; }
  /// The scrambled store; the reference is valid as long as this database.
  ScrambledPrefs& scrambled() { return scrambled_; }

  /// The log its trouble is told to.
  Log& log() const;
  /// Path of the preferences file, whether or not it could be opened.
  const std::filesystem::path& file() const;
  /// False while no file is open for writing, so saves fail for now (the values may still be a file's).
  bool persistent() const;

 private:
  std::unique_ptr<prefs_detail::Storage> storage_;
  PlainPrefs plain_;
  ScrambledPrefs scrambled_;
};

}  // namespace dw
