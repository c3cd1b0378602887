#pragma once
// Test helpers used across the suite: a scratch folder and the engine log lines said during a test.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace dw::test {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  /// `prefix` names the folder so a leftover one tells which tests made it.
  explicit TempDir(const std::string& prefix = "dw-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Collects a log's lines while it lives, and keeps standard error quiet meanwhile.
class LogCapture {
 public:
  /// Listens to a log of its own, for what a test makes without an engine, or hands to one (log()).
  LogCapture();
  /// Listens to `log` (an engine's, say), which must outlive it.
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  /// The log listened to.
  Log& log() const { return *log_; }
  const std::vector<std::string>& lines() const { return lines_; }
  /// Lines that contain `part`.
  int count(const std::string& part) const;
  void clear() { lines_.clear(); }

 private:
  std::unique_ptr<Log> own_;
  Log* log_;
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace dw::test
