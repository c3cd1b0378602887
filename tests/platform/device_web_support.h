#pragma once
// Shared by the platform tests: a fresh folder per test, the log lines of the test, frames run until
// background work is done, and loopback sockets that refuse or never answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace dw {
class Engine;
}

namespace dw::test {

/// Fixture: a fresh temporary folder (removed afterwards) and every log line of the test, kept off
/// standard error. Lines may come from server threads, so they are guarded.
class DeviceWebTest : public ::testing::Test {
 protected:
  DeviceWebTest();
  ~DeviceWebTest() override;

  const std::filesystem::path& root() const { return root_; }
  /// The log the test's engines, devices and servers are handed; its lines are kept, off standard error.
  Log& log() { return log_; }
  /// Lines logged so far that contain `fragment`.
  std::vector<std::string> logged(std::string_view fragment) const;

 private:
  std::filesystem::path root_;
  Log log_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

/// Runs frames of 1/60 s with a short real pause between them until `done()` holds; gives up after 20 s
/// of real time (a guard against a hung test, not a measure). Returns done().
bool runFramesUntil(Engine& engine, const std::function<bool()>& done);

/// A port on 127.0.0.1 that nothing listens on.
int closedLoopbackPort();

/// A socket on 127.0.0.1 that takes connections (in the kernel's backlog) but never reads or answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// Reads a whole text file; empty when missing.
std::string readText(const std::filesystem::path& file);

}  // namespace dw::test
