#pragma once
// The local development endpoint of the daily access report (`driftwake report-server`): a real HTTP
// server on the loopback address that checks each report, keeps it in an SQLite file and answers 200,
// so a desktop run reports exactly as a phone does, and the retries can be rehearsed with --fail.
//
//   POST /client/access, an encoded form (application/x-www-form-urlencoded):
//     200  stored
//     400  not a form, or not a report (accessReportProblem says why), or a Content-Length that is no length
//     413  a body over 16 KiB
//   A connection that has not sent its whole request within 2 s is cut off without an answer.
//     500  one of the first `failFirst` posts, or the file refused the report

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace dw {

class Log;

/// How the server runs.
struct ReportServerSettings {
  /// Port on 127.0.0.1 (never any other address); 0 picks a free one (see ReportServer::port()). The
  /// default is the build setting DW_REPORT_SERVER_PORT (3000), the port of DW_LOCAL_REPORT_URL.
  int port = DW_REPORT_SERVER_PORT;
  /// The SQLite file of reports; empty means defaultReportFile().
  std::filesystem::path file;
  /// Answer 500 to this many posts first, before looking at them, to rehearse the game's retries.
  int failFirst = 0;
};

/// `access-reports.sqlite` in the game's data folder.
std::filesystem::path defaultReportFile();

/// The server, serving on its own threads between start() and stop().
class ReportServer {
 public:
  /// What it says goes to `log`, which must outlive it; from the server's threads, one line at a time.
  ReportServer(ReportServerSettings settings, Log& log);
  /// Stops first when still serving.
  ~ReportServer();
  ReportServer(const ReportServer&) = delete;
  ReportServer& operator=(const ReportServer&) = delete;

  /// Opens the file, binds the port and starts serving; returns once requests are answered. False with
  /// one log line when the file cannot be used or the port is taken.
  bool start();
  /// The port served, once started (the chosen one when the settings asked for 0); 0 before.
  int port() const;
  /// Stops serving and waits for requests under way; safe to call twice or without start().
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// `driftwake report-server`: serves until SIGINT or SIGTERM (which it takes over while running), then
/// returns the exit code: 0 after a clean stop, 1 when it could not start.
int runReportServer(const ReportServerSettings& settings, Log& log);

/// `driftwake report-server --list`: writes every report of `file` (empty: defaultReportFile()) to `out`,
/// one line each (reportLine). Returns the exit code: 0, also for a file not made yet; 1 for a file that
/// is not a report file.
int listReports(const std::filesystem::path& file, std::ostream& out, Log& log);

}  // namespace dw
