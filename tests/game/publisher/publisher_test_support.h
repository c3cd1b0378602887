#pragma once
// Shared by the publisher tests: a fresh folder with the program's preferences file, runs of the engine
// as app starts on a chosen platform and day, the local report server, and what each run logged and posted.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_database.h"
#include "engine/runtime/engine.h"
#include "platform/device/device_settings.h"
#include "platform/device/wall_clock.h"
#include "platform/report/report_server.h"
#include "platform/report/report_store.h"

namespace Quorvane::test {

/// 2026-12-23 10:00:00 UTC.
inline constexpr std::int64_t dayUnixSeconds = 1'798'020'000;
inline constexpr std::int64_t oneDay = 24 * 3600;

/// One app start: an engine with its device on `platform`, its trace written to a file.
struct RunOptions {
  dw::Platform platform = dw::Platform::Desktop;
  std::int64_t unixSeconds = dayUnixSeconds;
  bool trackingEnabled = true;  // what a phone answers
};

/// One logged line with the engine's real time when it was logged.
struct LoggedLine {
  std::string text;
  double realTime = 0;
};

class PublisherTest : public ::testing::Test {
 protected:
  PublisherTest();
  ~PublisherTest() override;

  const std::filesystem::path& root() const { return root_; }
  /// The program's plain store, opened from the data folder on first use.
  dw::PlainPrefs& plain();
  /// Closes and reopens the preferences file, as a new process would: only saved writes survive.
  /// The current run, which holds the store, ends first.
  void restartProcess();
  /// Ends the run and removes the data folder: the next start is a fresh install.
  void freshInstall();

  /// Ends the current run, then starts a new engine as an app start (device, trace, nothing else).
  dw::Engine& startEngine(const RunOptions& options = {});
  /// startEngine, then the package attached to the plain store and started as the start-up hook would.
  dw::Engine& startVelloch(const RunOptions& options = {}, std::string reportUrl = {});
  /// Ends the current run (the engine and everything made for it).
  void endRun();
  dw::Engine& engine() { return *engine_; }

  /// Frames of 1/60 s with a short real pause between them until `done()` holds; gives up after 20 s
  /// of real time (a guard against a hang, not a measure). Returns done().
  bool runUntil(const std::function<bool()>& done);
  /// Frames of 1/60 s covering `seconds` of engine time, with short real pauses so background work moves.
  void runFor(double seconds);

  /// Starts the report server on a free loopback port, answering 500 to the first `failFirst` posts.
  void startServer(int failFirst = 0);
  void stopServer();
  /// The report URL of the running server.
  std::string serverUrl() const;
  /// A report URL on a loopback port that refuses connections (kept bound for the whole test).
  std::string refusingUrl();
  /// Reports stored by the server so far.
  std::vector<dw::StoredReport> reports() const;

  /// Lines logged that start with `prefix`, in order, with the engine time of each.
  std::vector<LoggedLine> logged(std::string_view prefix) const;
  /// The log the runs, their stores and the server write to.
  dw::Log& log() { return log_; }
  /// Forgets the lines logged so far.
  void clearLog();
  /// Game time of each report POST the current run's web client finished, from its trace.
  std::vector<double> postTimes() const;
  int posts() const { return static_cast<int>(postTimes().size()); }

 private:
  std::filesystem::path root_;
  mutable dw::Log log_;  // every run's and the server's: declared before what writes to it
  std::unique_ptr<dw::PrefsDatabase> prefs_;
  std::unique_ptr<dw::Engine> engine_;
  std::filesystem::path trace_;
  int runs_ = 0;
  std::unique_ptr<dw::ReportServer> server_;
  int refusingFd_ = -1;
  int refusingPort_ = 0;
  mutable std::mutex mutex_;
  std::vector<LoggedLine> lines_;
  int listener_ = 0;
};

/// The names of a form's fields, in order.
std::vector<std::string> names(const std::vector<dw::FormField>& fields);
/// The value of field `name`; no value when absent.
std::optional<std::string> value(const std::vector<dw::FormField>& fields, std::string_view name);
/// True for 32 lower-case hexadecimal digits.
bool isCustomUserShape(std::string_view text);

}  // namespace Quorvane::test
