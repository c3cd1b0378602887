/*
 * Gives the prefs tests their surroundings and a way to reach the database file without the game's
 * code. The fixture makes a temporary folder and collects log lines through a listener, which it
 * removes before its members are destroyed. Tests then open stores in that folder, run parts in a
 * forked child whose result comes back as a wait status, and use an SQLite connection of their own
 * to read or change rows. Most SQLite errors are reported as test failures on the spot rather than
 * returned.
 */
#include "tests/engine/prefs/prefs_test_support.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace dw::test {

namespace fs = std::filesystem;

Bytes readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool contains(const Bytes& haystack, const Bytes& needle) {
  // An empty needle counts as found in a haystack that has bytes, so callers should pass something
  // to look for.
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

int runInChild(const std::function<bool()>& body) {
  const pid_t pid = fork();
  // The body has returned, and its locals are gone, before _exit runs. _exit skips exit handlers
  // and the flushing of buffers copied from the parent.
  if (pid == 0) _exit(body() ? 0 : 1);
  // If fork fails this stays -1, which exitedCleanly does not accept as a normal exit.
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  return status;
}

bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

RawDb::RawDb(const fs::path& file) {
  // SQLite usually hands back a connection even when opening fails, which is where the message
  // comes from, and it still has to be closed.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
}

RawDb::~RawDb() { sqlite3_close_v2(db_); }

void RawDb::exec(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
}

std::int64_t RawDb::queryInteger(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
  const std::int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  return value;
}

std::vector<std::pair<Bytes, Bytes>> RawDb::scrambledRows() {
  std::vector<std::pair<Bytes, Bytes>> rows;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db_, "SELECT id, value FROM scrambled", -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    auto column = [&](int i) {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
      // Copied at once, because SQLite's pointer is good just until the next step or finalize.
      return Bytes(data, data + sqlite3_column_bytes(stmt, i));
    };
    rows.emplace_back(column(0), column(1));
  }
  sqlite3_finalize(stmt);
  return rows;
}

void RawDb::setScrambledValue(const Bytes& id, const Bytes& value) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db_, "UPDATE scrambled SET value = ?1 WHERE id = ?2", -1, &stmt, nullptr);
  // An empty vector may have no data pointer, which SQLite would store as NULL instead of an empty blob.
  if (value.empty())
    sqlite3_bind_zeroblob(stmt, 1, 0);
  else
    sqlite3_bind_blob(stmt, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  sqlite3_bind_blob(stmt, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
  // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count is what reveals an
  // unknown id.
  if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_changes(db_) != 1) ADD_FAILURE() << "could not edit the row";
  sqlite3_finalize(stmt);
}

PrefsTest::PrefsTest() {
  std::string pattern = (fs::temp_directory_path() / "dw-prefs-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so root_ can be set just after this call.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  root_ = pattern;
  log_.setToStderr(false);
  listener_ = log_.addListener([this](std::string_view line) { lines_.emplace_back(line); });
}

PrefsTest::~PrefsTest() {
  // The listener captures this and appends to lines_, so it must be gone before the members are.
  log_.removeListener(listener_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::vector<std::string> PrefsTest::logged(std::string_view fragment) const {
  std::vector<std::string> found;
  std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
  return found;
}

}  // namespace dw::test
