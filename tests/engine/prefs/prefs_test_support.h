#pragma once
// Shared by the prefs tests: a fresh folder per test, captured log lines, forked children, and raw
// SQLite access for editing the file behind the game's back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

struct sqlite3;

namespace dw::test {

using Bytes = std::vector<std::uint8_t>;

/// Reads a whole file; empty when it does not exist.
Bytes readBytes(const std::filesystem::path& file);
/// Replaces a file's contents.
void writeBytes(const std::filesystem::path& file, const Bytes& bytes);
/// True when `needle` occurs anywhere in `haystack`.
bool contains(const Bytes& haystack, const Bytes& needle);

/// Runs `body` in a forked child and returns its wait status. The child ends with
/// _exit(body() ? 0 : 1), so it never runs the rest of the test; destroy everything inside body.
int runInChild(const std::function<bool()>& body);
/// True when a status from runInChild says the child exited with 0.
bool exitedCleanly(int status);

/// An SQLite connection of the test's own (creating the file if missing), for reading and editing rows directly.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  /// Runs SQL that returns no rows; fails the test on error.
  void exec(const std::string& sql);
  /// The first column of the first row of a query; 0 when there is none.
  std::int64_t queryInteger(const std::string& sql);
  /// Every (id, value) pair of the scrambled table.
  std::vector<std::pair<Bytes, Bytes>> scrambledRows();
  /// Sets the value of the scrambled row `id` to a blob.
  void setScrambledValue(const Bytes& id, const Bytes& value);

 private:
  sqlite3* db_ = nullptr;
};

/// Fixture: a fresh temporary folder (removed afterwards) and every log line of the test,
/// kept off standard error.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest();
  ~PrefsTest() override;

  /// The data folder handed to PrefsDatabase; not created beforehand, so creating it is exercised.
  std::filesystem::path dataFolder() const { return root_ / "data"; }
  std::filesystem::path prefsFile() const { return dataFolder() / "prefs.sqlite"; }
  const std::filesystem::path& root() const { return root_; }

  /// The log the test's stores are handed; its lines are kept, off standard error.
  Log& log() { return log_; }
  /// Lines logged so far that contain `fragment`.
  std::vector<std::string> logged(std::string_view fragment) const;
  /// All lines logged so far.
  const std::vector<std::string>& logLines() const { return lines_; }
  void clearLog() { lines_.clear(); }

 private:
  std::filesystem::path root_;
  Log log_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

}  // namespace dw::test
