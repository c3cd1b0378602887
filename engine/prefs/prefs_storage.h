#pragma once
// Internal to prefs: the open SQLite file and the in-memory state (saved and pending) of both
// stores, so that one save can write both in one transaction.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"
#include "engine/prefs/scramble_cipher.h"

struct sqlite3;

namespace dw::prefs_detail {

/// A plain value: integer or string.
using PlainValue = std::variant<std::int32_t, std::string>;

/// Opens prefs.sqlite in a data folder (or falls back to memory) and holds both stores' values.
class Storage {
 public:
  /// Opens or creates `dataFolder`/prefs.sqlite; see PrefsDatabase for what happens on trouble, told to `log`.
  Storage(const std::filesystem::path& dataFolder, Log& log);
  /// Closes the file; pending writes are dropped.
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  /// The log trouble is told to; it outlives this.
  Log& log() const { return log_; }
  /// Path of prefs.sqlite.
  const std::filesystem::path& file() const { return file_; }
  /// False when no file is open for writing, so saves fail for now (the values read may still be a file's).
  bool persistent() const { return db_ != nullptr; }

  /// The cipher for the scrambled store, keyed by this database's secret.
  const ScrambleCipher& cipher() const { return *cipher_; }

  /// The plain value under `key`, pending writes first; nullptr when absent. Valid until the next write.
  const PlainValue* plainFind(std::string_view key) const;
  /// Records a pending plain write.
  void plainPut(std::string_view key, PlainValue value);

  /// The sealed value of a scrambled row, pending writes first; nullptr when absent or deleted.
  const Sealed* scrambledFind(const RowId& row) const;
  /// Records a pending scrambled write.
  void scrambledPut(const RowId& row, Sealed sealed);
  /// Records a pending scrambled delete.
  void scrambledErase(const RowId& row);
  /// Drops a saved row that failed its check from memory so it reads as absent; the file is untouched.
  void scrambledForget(const RowId& row);

  /// Writes all pending changes of both stores in one transaction; true when durable. With no file open
  /// it tries to open one for writing first (the folder may have become writable).
  bool save();

 private:
  enum class OpenOutcome { Ok, Damaged, Unusable };
  struct OpenResult {
    OpenOutcome outcome;
    std::string why;
  };

  OpenResult openFile();
  /// After `damaged`: sets a non-empty log file aside and opens the file alone; `damaged` when no log.
  OpenResult retryWithoutWal(const OpenResult& damaged);
  /// Forgets the saved scrambled rows, with one log line, when not one of them opens with the secret.
  void dropValuesOfAnotherSecret();
  /// Reads the saved values of a file that cannot be opened for writing; false when it cannot be read.
  bool loadReadOnly();
  /// Opens the file for writing at a save, keeping what was read; false with `why` when it cannot.
  bool reopenForWriting(std::string& why);
  void closeFile();
  void createSchema();
  void load();
  void writePending();
  std::size_t pendingCount() const { return plainPending_.size() + scrambledPending_.size(); }

  Log& log_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  Secret secret_{};
  bool secretKnown_ = false;      // secret_ holds the file's secret, or one values were already sealed with
  bool newerFile_ = false;        // the file is a newer game's: never written, not even read
  bool saveFailureTold_ = false;  // the failure of the last save was logged
  std::optional<ScrambleCipher> cipher_;

  std::map<std::string, PlainValue, std::less<>> plainSaved_;
  std::map<std::string, PlainValue, std::less<>> plainPending_;
  std::map<RowId, Sealed> scrambledSaved_;
  std::map<RowId, std::optional<Sealed>> scrambledPending_;  // nullopt: delete
};

}  // namespace dw::prefs_detail
