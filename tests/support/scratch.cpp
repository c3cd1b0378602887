/*
 * Scratch folders and log listeners for tests, each set up by its constructor and undone by its
 * destructor.
 */
#include "tests/support/scratch.h"

#include <atomic>
#include <unistd.h>

#include "engine/core/log.h"

namespace dw::test {

// The process id keeps parallel test programs apart and the serial keeps folders within one apart;
// a leftover of the same name is cleared first.
TempDir::TempDir(const std::string& prefix) {
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() : own_(std::make_unique<Log>()), log_(own_.get()) {
  log_->setToStderr(false);
  id_ = log_->addListener([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::LogCapture(Log& log) : log_(&log) {
  log_->setToStderr(false);
  id_ = log_->addListener([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  log_->removeListener(id_);
  log_->setToStderr(true);
}

int LogCapture::count(const std::string& part) const {
  int n = 0;
  // A line counts once, however often it contains `part`.
  for (const auto& l : lines_) n += l.find(part) != std::string::npos;
  return n;
}

}  // namespace dw::test
