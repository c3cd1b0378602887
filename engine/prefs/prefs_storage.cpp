#include "engine/prefs/prefs_storage.h"

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <span>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"

namespace dw::prefs_detail {
namespace {

namespace fs = std::filesystem;

constexpr int schemaVersion = 1;
// Long enough to ride out another connection's checkpoint, short enough not to stall a frame much
// when a second copy of the game holds the file.
constexpr int busyTimeoutMs = 250;

const std::string memoryOnly = "preferences will be kept in memory only and not saved";

// Thrown inside this file only; openFile and save turn it into a log line.
struct DbFailure {
  int code;
  std::string why;
};

[[noreturn]] void fail(sqlite3* db, int code) { throw DbFailure{code, sqlite3_errmsg(db)}; }

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void exec(sqlite3* db, const char* sql) {
  if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) fail(db, rc);
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); rc != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      fail(db, rc);
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Bound data must stay alive until the statement is reset or destroyed.
  void bindText(int index, std::string_view text) {
    check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  void bindBlob(int index, std::span<const std::uint8_t> blob) {
    check(sqlite3_bind_blob64(stmt_, index, blob.data(), blob.size(), SQLITE_STATIC));
  }
  void bindInt(int index, std::int64_t value) { check(sqlite3_bind_int64(stmt_, index, value)); }

  // True while there is a row to read.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, rc);
  }
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  int type(int column) { return sqlite3_column_type(stmt_, column); }
  std::int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::span<const std::uint8_t> blob(int column) {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    return {bytes, bytes ? static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)) : 0};
  }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) fail(db_, rc);
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A query that fails to prepare on a file we did not create means the tables are not ours.
Statement prepareOurs(sqlite3* db, const char* sql) {
  try {
    return Statement(db, sql);
  } catch (const DbFailure& failure) {
    if ((failure.code & 0xff) == SQLITE_ERROR) throw DbFailure{SQLITE_CORRUPT, "wrong tables: " + failure.why};
    throw;
  }
}

// Runs a one-row, one-column query to completion so no read transaction stays open.
std::int64_t queryInteger(sqlite3* db, const char* sql) {
  Statement query(db, sql);
  const std::int64_t value = query.step() ? query.integer(0) : 0;
  while (query.step()) {
  }
  return value;
}

void rollbackIfOpen(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string describeType(int type) {
  switch (type) {
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_BLOB:
      return "a blob";
    case SQLITE_NULL:
      return "null";
    default:
      return "an unknown type";
  }
}

}  // namespace

Storage::Storage(const fs::path& dataFolder, Log& log) : log_(log), file_(dataFolder / "prefs.sqlite") {
  std::error_code folderError;
  fs::create_directories(dataFolder, folderError);
  if (folderError) {
    log_.write("prefs: cannot create the data folder " + dataFolder.string() + " (" + folderError.message() + "); " +
        memoryOnly);
  } else {
    OpenResult result = openFile();
    if (result.outcome == OpenOutcome::Damaged) result = retryWithoutWal(result);
    if (result.outcome == OpenOutcome::Damaged) {
      std::error_code moveError;
      const fs::path moved = moveAside(file_, moveError);
      if (moveError) {
        log_.write("prefs: " + file_.string() + " is damaged (" + result.why + ") and could not be moved aside (" +
            moveError.message() + "); " + memoryOnly);
        result = {OpenOutcome::Unusable, {}};
      } else {
        log_.write("prefs: " + file_.string() + " is damaged (" + result.why + "); moved it to " + moved.string() +
            " and starting with empty preferences");
        result = openFile();
        if (result.outcome != OpenOutcome::Ok) result.outcome = OpenOutcome::Unusable;
      }
    }
    if (result.outcome == OpenOutcome::Unusable && !result.why.empty()) {
      if (!newerFile_ && loadReadOnly())
        log_.write("prefs: cannot write " + file_.string() + " (" + result.why +
            "); read the saved preferences, and changes stay in memory until a save can write them");
      else
        log_.write("prefs: cannot open " + file_.string() + " (" + result.why + "); " + memoryOnly);
    }
  }

  if (!db_ && !secretKnown_) {
    // Kept for the file a later save may create. Without randomness no file is ever created (see
    // createSchema), so a zero secret then serves the memory alone.
    secretKnown_ = makeSecret(secret_);
    if (!secretKnown_) secret_.fill(0);
  }
  cipher_.emplace(secret_);
  if (!cipher_->ok()) log_.write("prefs: scrambling is unavailable (OpenSSL failed); scrambled values read as absent");
  dropValuesOfAnotherSecret();
}

bool Storage::loadReadOnly() {
  // A folder that cannot be written cannot hold the index a log needs. Read-only, SQLite still builds one
  // in memory where it can; where it cannot, a file without a log is read as it stands (immutable).
  const fs::path wal = fs::path(file_.string() + "-wal");
  std::error_code ec;
  const bool logBeside = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
  std::string uri = "file:";
  for (const char c : file_.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char hexDigits[] = "0123456789ABCDEF";
      uri += '%';
      uri += hexDigits[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hexDigits[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    if (std::string_view(mode) == "?immutable=1" && logBeside) break;  // would read past the log's commits
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((uri + mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      continue;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    bool loaded = false;
    try {
      Statement check(db_, "PRAGMA quick_check");
      const bool sound = check.step() && check.text(0) == "ok";
      while (check.step()) {
      }
      if (sound && queryInteger(db_, "PRAGMA user_version") == schemaVersion) {
        load();
        loaded = true;
      }
    } catch (const DbFailure&) {
    }
    closeFile();
    if (loaded) {
      secretKnown_ = true;
      return true;
    }
    plainSaved_.clear();
    scrambledSaved_.clear();
  }
  return false;
}

bool Storage::reopenForWriting(std::string& why) {
  if (newerFile_) {
    why = "written by a newer version of the game";
    return false;
  }
  std::error_code folderError;
  fs::create_directories(file_.parent_path(), folderError);
  if (folderError) {
    why = "cannot create the data folder: " + folderError.message();
    return false;
  }
  // The file is read again on success; on failure what was read before stays.
  const auto plain = plainSaved_;
  const auto scrambled = scrambledSaved_;
  const Secret secret = secret_;
  const OpenResult result = openFile();
  if (result.outcome == OpenOutcome::Ok && secret_ == secret) return true;
  // A different secret means another file took this one's place: the unsaved scrambled values were sealed
  // for the one read, so they must not go into it.
  why = result.outcome == OpenOutcome::Ok ? "the file was replaced since it was read" : result.why;
  closeFile();
  plainSaved_ = plain;
  scrambledSaved_ = scrambled;
  secret_ = secret;
  return false;
}

Storage::OpenResult Storage::retryWithoutWal(const OpenResult& damaged) {
  // A log that is not this file's (copied in beside it, or left by another database of the same name)
  // makes a sound file look damaged; without the log it may open as it was at its last checkpoint.
  const fs::path wal = fs::path(file_.string() + "-wal");
  std::error_code ec;
  if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0 || ec) return damaged;
  std::error_code moveError;
  const fs::path moved = moveAside(wal, moveError);
  if (moveError) return damaged;
  fs::remove(fs::path(file_.string() + "-shm"), ec);  // the index of the log just moved away
  OpenResult result = openFile();
  if (result.outcome == OpenOutcome::Ok)
    log_.write("prefs: " + file_.string() + " does not open with the log beside it (" + damaged.why + "); moved the log to " +
        moved.string() + " and kept the file as it was at its last checkpoint");
  else if (result.outcome == OpenOutcome::Damaged && result.why.empty())
    result.why = damaged.why;
  return result;
}

void Storage::dropValuesOfAnotherSecret() {
  // An edited value is told when its key is read; a changed secret hides every row from its key, so no
  // read would ever tell it. Told once here, by the rows themselves, and they all read as absent.
  if (!cipher_->ok() || scrambledSaved_.empty()) return;
  for (const auto& [row, sealed] : scrambledSaved_)
    if (cipher_->open(row, sealed)) return;
  log_.write("prefs: none of the " + std::to_string(scrambledSaved_.size()) + " scrambled values in " + file_.string() +
      " matches the file's scrambling secret (the secret or the values were replaced); reading them all as absent");
  scrambledSaved_.clear();
}

Storage::~Storage() {
  closeFile();
  OPENSSL_cleanse(secret_.data(), secret_.size());
}

void Storage::closeFile() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Storage::OpenResult Storage::openFile() {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return {OpenOutcome::Unusable, why};
  }
  db_ = db;
  // Until the file has passed its checks, closing must not checkpoint a log into it: a log that is not
  // the file's would be written into a sound file.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);

  try {
    {
      Statement check(db_, "PRAGMA quick_check");
      const std::string verdict = check.step() ? check.text(0) : std::string("no answer");
      while (check.step()) {
      }
      if (verdict != "ok") {
        // The verdict can span lines; the log wants one.
        std::string flat = verdict;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        throw DbFailure{SQLITE_CORRUPT, "integrity check: " + flat};
      }
    }
    const std::int64_t userVersion = queryInteger(db_, "PRAGMA user_version");
    const bool empty = queryInteger(db_, "SELECT count(*) FROM sqlite_master") == 0;

    if (userVersion > schemaVersion) {
      // Moving it aside would throw away a newer game's data when an old build is run once.
      newerFile_ = true;
      closeFile();
      return {OpenOutcome::Unusable, "written by a newer version of the game"};
    }
    if (userVersion != schemaVersion && !(userVersion == 0 && empty))
      throw DbFailure{SQLITE_CORRUPT, "not a preferences file"};

    // WAL with synchronous=FULL syncs the log at every commit, so a commit that returned survives a
    // kill and a power cut alike.
    exec(db_, "PRAGMA journal_mode=WAL");
    exec(db_, "PRAGMA synchronous=FULL");

    if (userVersion == 0)
      createSchema();
    else
      load();
    secretKnown_ = true;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  } catch (const DbFailure& failure) {
    if (db_) rollbackIfOpen(db_);
    closeFile();
    plainSaved_.clear();
    scrambledSaved_.clear();
    return {isDamage(failure.code) ? OpenOutcome::Damaged : OpenOutcome::Unusable, failure.why};
  }
  return {OpenOutcome::Ok, {}};
}

void Storage::createSchema() {
  // A secret already in use (values were sealed with it before the file could be made) is kept.
  if (!secretKnown_ && !makeSecret(secret_)) throw DbFailure{SQLITE_ERROR, "no randomness for a new secret"};
  try {
    exec(db_, "BEGIN IMMEDIATE");
    // `value` in plain has no declared type on purpose: any affinity would turn the string "12" into an integer.
    exec(db_,
         "CREATE TABLE meta(name TEXT PRIMARY KEY, value BLOB NOT NULL);"
         "CREATE TABLE plain(key TEXT PRIMARY KEY, value NOT NULL);"
         "CREATE TABLE scrambled(id BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;");
    Statement insert(db_, "INSERT INTO meta(name, value) VALUES('secret', ?1)");
    insert.bindBlob(1, secret_);
    insert.step();
    exec(db_, ("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str());
    exec(db_, "COMMIT");
  } catch (const DbFailure&) {
    rollbackIfOpen(db_);
    throw;
  }
}

void Storage::load() {
  {
    Statement secret = prepareOurs(db_, "SELECT value FROM meta WHERE name = 'secret'");
    if (!secret.step() || secret.type(0) != SQLITE_BLOB || secret.blob(0).size() != secret_.size())
      throw DbFailure{SQLITE_CORRUPT, "the scrambling secret is missing or malformed"};
    std::span<const std::uint8_t> bytes = secret.blob(0);
    std::copy(bytes.begin(), bytes.end(), secret_.begin());
  }

  Statement plain = prepareOurs(db_, "SELECT key, value FROM plain");
  while (plain.step()) {
    std::string key = plain.text(0);
    const int type = plain.type(1);
    if (type == SQLITE_TEXT) {
      plainSaved_[std::move(key)] = plain.text(1);
    } else if (type == SQLITE_INTEGER && plain.integer(1) >= std::numeric_limits<std::int32_t>::min() &&
               plain.integer(1) <= std::numeric_limits<std::int32_t>::max()) {
      plainSaved_[std::move(key)] = static_cast<std::int32_t>(plain.integer(1));
    } else {
      const std::string what = type == SQLITE_INTEGER ? "an integer beyond 32 bits" : describeType(type);
      log_.write("prefs: ignoring the stored value of '" + key + "' in " + file_.string() + ": it is " + what);
    }
  }

  Statement scrambled = prepareOurs(db_, "SELECT id, value FROM scrambled");
  while (scrambled.step()) {
    std::span<const std::uint8_t> id = scrambled.blob(0);
    RowId row;
    if (scrambled.type(0) != SQLITE_BLOB || id.size() != row.size()) {
      log_.write("prefs: ignoring a scrambled row with a malformed id in " + file_.string());
      continue;
    }
    std::copy(id.begin(), id.end(), row.begin());
    // The value is checked when read: only then is the key's name known for the log line.
    std::span<const std::uint8_t> value = scrambled.blob(1);
    scrambledSaved_[row] = Sealed(value.begin(), value.end());
  }
}

const PlainValue* Storage::plainFind(std::string_view key) const {
  if (auto it = plainPending_.find(key); it != plainPending_.end()) return &it->second;
  if (auto it = plainSaved_.find(key); it != plainSaved_.end()) return &it->second;
  return nullptr;
}

void Storage::plainPut(std::string_view key, PlainValue value) {
  if (auto it = plainPending_.find(key); it != plainPending_.end())
    it->second = std::move(value);
  else
    plainPending_.emplace(std::string(key), std::move(value));
}

const Sealed* Storage::scrambledFind(const RowId& row) const {
  if (auto it = scrambledPending_.find(row); it != scrambledPending_.end())
    return it->second ? &*it->second : nullptr;
  if (auto it = scrambledSaved_.find(row); it != scrambledSaved_.end()) return &it->second;
  return nullptr;
}

void Storage::scrambledPut(const RowId& row, Sealed sealed) { scrambledPending_[row] = std::move(sealed); }

void Storage::scrambledErase(const RowId& row) { scrambledPending_[row] = std::nullopt; }

void Storage::scrambledForget(const RowId& row) {
  assert(!scrambledPending_.contains(row) && "only saved rows can fail their check");
  scrambledSaved_.erase(row);
}

void Storage::writePending() {
  exec(db_, "BEGIN IMMEDIATE");
  Statement putPlain(db_, "INSERT OR REPLACE INTO plain(key, value) VALUES(?1, ?2)");
  for (const auto& [key, value] : plainPending_) {
    putPlain.bindText(1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value))
      putPlain.bindInt(2, *number);
    else
      putPlain.bindText(2, std::get<std::string>(value));
    putPlain.step();
    putPlain.reset();
  }
  Statement putScrambled(db_, "INSERT OR REPLACE INTO scrambled(id, value) VALUES(?1, ?2)");
  Statement eraseScrambled(db_, "DELETE FROM scrambled WHERE id = ?1");
  for (const auto& [row, sealed] : scrambledPending_) {
    Statement& statement = sealed ? putScrambled : eraseScrambled;
    statement.bindBlob(1, row);
    if (sealed) statement.bindBlob(2, *sealed);
    statement.step();
    statement.reset();
  }
  exec(db_, "COMMIT");
}

bool Storage::save() {
  // Each failed save keeps its writes for the next; a run of failures is told once.
  auto failed = [&](const std::string& line) {
    if (!saveFailureTold_) log_.write(line + "; keeping " + std::to_string(pendingCount()) +
                               " unsaved changes in memory for a later save (said once until one works)");
    saveFailureTold_ = true;
    return false;
  };
  if (!db_) {
    std::string why;
    if (!reopenForWriting(why)) return failed("prefs: cannot save: " + file_.string() + " cannot be written (" + why + ")");
  }
  if (pendingCount() == 0) return true;

  try {
    writePending();
  } catch (const DbFailure& failure) {
    rollbackIfOpen(db_);
    return failed("prefs: saving to " + file_.string() + " failed (" + failure.why + ")");
  }
  saveFailureTold_ = false;

  for (auto& [key, value] : plainPending_) plainSaved_[key] = std::move(value);
  plainPending_.clear();
  for (auto& [row, sealed] : scrambledPending_) {
    if (sealed)
      scrambledSaved_[row] = std::move(*sealed);
    else
      scrambledSaved_.erase(row);
  }
  scrambledPending_.clear();
  return true;
}

}  // namespace dw::prefs_detail
