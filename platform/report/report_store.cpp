/*
 * Turns each report's fields into one JSON text per SQLite row, and turns that text back into
 * fields when the reports are read. open() settles the file and its table before any store object
 * exists, so the other methods start from a connection that has already answered a statement. The
 * store owns that connection until its destructor closes it. add() is a batch of one through
 * addAll(), where rows are inserted, and all() reads them back by id for reportLine() to print.
 */
#include "platform/report/report_store.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS reports ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL,"
    " fields TEXT NOT NULL)";  // a JSON array of [name, value] pairs, which keeps their order

// Bytes that are not valid UTF-8 come out as replacement characters; the library's default handler
// would throw on them instead. Indent -1 keeps the text on one line.
std::string dumpText(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }
  // SQLITE_TRANSIENT makes SQLite take its own copy, so a caller may pass a temporary that is gone
  // before the statement is stepped. Parameter indexes start at 1.
  bool bind(int index, const std::string& text) {
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its size, because fetching may convert the value and the byte count
  // must describe the converted form. SQL NULL gives a null pointer, read here as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string{};
}

}  // namespace

std::unique_ptr<ReportStore> ReportStore::open(const fs::path& file, Log& log, bool create) {
  std::error_code ec;
  // A failure here is not reported on its own: without the folder the open below fails, and that
  // is logged.
  if (create && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  sqlite3* db = nullptr;
  const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);  // a --list while the server writes waits instead of failing
    // SQLite may open a file without reading it, so a statement has to run before a wrong file is
    // noticed. LIMIT 0 fetches no rows, yet it fails to compile when the table or one of the
    // columns is missing.
    rc = create ? sqlite3_exec(db, schema, nullptr, nullptr, nullptr)
                : sqlite3_exec(db, "SELECT id, received_at, fields FROM reports LIMIT 0", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it is read before the close. A failed open can
    // still leave a handle to close; closing null does nothing.
    log.write("report store: cannot use " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<ReportStore>(new ReportStore(db, log));
}

ReportStore::~ReportStore() { sqlite3_close(db_); }

bool ReportStore::add(const std::string& receivedAt, const std::vector<FormField>& fields) {
  StoredReport report{0, receivedAt, fields};
  std::string error;
  if (addAll({&report}, error)) return true;
  log_.write("report store: cannot store a report: " + error);
  return false;
}

bool ReportStore::addAll(const std::vector<const StoredReport*>& reports, std::string& error) {
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through the batch.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  {
    // The inner scope finalises the insert before COMMIT or ROLLBACK runs.
    Statement insert(db_, "INSERT INTO reports (received_at, fields) VALUES (?1, ?2)");
    ok = ok && insert.ok();
    for (std::size_t i = 0; ok && i < reports.size(); ++i) {
      json pairs = json::array();
      for (const FormField& f : reports[i]->fields) pairs.push_back(json::array({f.name, f.value}));
      // The reset readies the statement for the next report. Both parameters are bound again on
      // each pass, so nothing carries over from the one before.
      ok = insert.bind(1, reports[i]->receivedAt) && insert.bind(2, dumpText(pairs)) &&
           sqlite3_step(insert.get()) == SQLITE_DONE && sqlite3_reset(insert.get()) == SQLITE_OK;
    }
  }
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  // The message is copied first because ROLLBACK would replace it. Autocommit is still on when
  // BEGIN failed or SQLite has already rolled back by itself, and then there is nothing to undo.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::vector<StoredReport> ReportStore::all() const {
  std::vector<StoredReport> out;
  Statement select(db_, "SELECT id, received_at, fields FROM reports ORDER BY id");
  if (!select.ok()) {
    log_.write(std::string("report store: cannot read reports: ") + sqlite3_errmsg(db_));
    return out;
  }
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    StoredReport r;
    r.id = sqlite3_column_int64(select.get(), 0);
    r.receivedAt = columnText(select.get(), 1);
    // With exceptions off, unreadable text yields a discarded value, which is not an array, so it
    // takes the same branch as valid JSON of the wrong kind.
    const json pairs = json::parse(columnText(select.get(), 2), nullptr, false);
    if (!pairs.is_array()) {
      log_.write("report store: report " + std::to_string(r.id) + " has damaged fields; listed without them");
    } else {
      // A pair of the wrong shape is skipped by itself; the report keeps its other fields.
      for (const json& p : pairs)
        if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string())
          r.fields.push_back({p[0].get<std::string>(), p[1].get<std::string>()});
    }
    out.push_back(std::move(r));
  }
  return out;
}

// A field note with the value a"b is printed as note="a\"b", and a line break inside a value
// becomes \n.
std::string reportLine(const StoredReport& report) {
  std::string line = report.receivedAt;
  for (const FormField& f : report.fields) line += ' ' + f.name + '=' + dumpText(json(f.value));
  return line;
}

}  // namespace dw
