#pragma once
// Test helpers used across the suite: a scratch folder and the engine log lines said during a test.

#include <filesystem>
#include <string>
#include <vector>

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

/// Collects the engine's log lines while it lives, and keeps standard error quiet meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  /// Lines that contain `part`.
  int count(const std::string& part) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace dw::test
