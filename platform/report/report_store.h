#pragma once
// The local report server's file of received reports: one SQLite file, one row per report with its
// arrival time and its fields in the order they came.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_form.h"

struct sqlite3;

namespace dw {

class Log;

/// One stored report.
struct StoredReport {
  std::int64_t id = 0;           ///< 1, 2, ... in arrival order
  std::string receivedAt;        ///< UTC, "YYYY-MM-DDTHH:MM:SS.mmmZ"
  std::vector<FormField> fields; ///< in the order they were posted
};

/// An open report file. Not thread-safe: the server serialises its calls.
class ReportStore {
 public:
  /// Opens `file`, creating it and its folder when `create`; null with one line to `log` when it cannot be
  /// opened or is not a report file. Its later trouble goes to `log` too, which must outlive it.
  static std::unique_ptr<ReportStore> open(const std::filesystem::path& file, Log& log, bool create = true);
  ~ReportStore();
  ReportStore(const ReportStore&) = delete;
  ReportStore& operator=(const ReportStore&) = delete;

  /// Stores one report; false with one log line when the file refuses it.
  bool add(const std::string& receivedAt, const std::vector<FormField>& fields);
  /// Stores reports in one transaction, in order, all or none, so a burst shares one commit; false
  /// with `error` set (and nothing logged, for a caller that logs under its own lock) when refused.
  bool addAll(const std::vector<const StoredReport*>& reports, std::string& error);
  /// Every report in arrival order.
  std::vector<StoredReport> all() const;

 private:
  ReportStore(sqlite3* db, Log& log) : db_(db), log_(log) {}
  sqlite3* db_;
  Log& log_;
};

/// One report as a line of `report-server --list`: the arrival time, then name="value" for each field in
/// order, values quoted and escaped as JSON strings so that every report stays on one line.
std::string reportLine(const StoredReport& report);

}  // namespace dw
