#pragma once
// The desktop's analytics dashboard: every app event, app activation and attribution event the stand-ins
// accept is appended as one JSON line to events.jsonl in the data folder, where `driftwake events` reads
// them (platform/analytics/events_report.h). A phone sends these to the services' servers instead.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/extensions.h"

namespace dw {
class Engine;
}

namespace dw::platform {

class ServiceHost;

/// A parameter value of an app event.
using AppEventValue = std::variant<int, double, std::string>;
/// One named parameter; an event's parameters keep the order they were given in.
struct AppEventParameter {
  std::string name;
  AppEventValue value;
  friend bool operator==(const AppEventParameter&, const AppEventParameter&) = default;
};
using AppEventParameters = std::vector<AppEventParameter>;

/// What a line records.
namespace sink_kind {
inline constexpr std::string_view appEvent = "app_event";      ///< name: the event's; value: to sum
inline constexpr std::string_view activation = "activation";   ///< name: "activate_app"
inline constexpr std::string_view attribution = "attribution"; ///< name: the event token
}  // namespace sink_kind

/// The engine's sink, made on first use; the file opens (appending) at the first line.
class AnalyticsSink : public Extension {
 public:
  static AnalyticsSink& of(Engine& engine);
  explicit AnalyticsSink(Engine& engine);

  static constexpr std::string_view fileName = "events.jsonl";
  /// events.jsonl in the host's data folder.
  std::filesystem::path file() const;

  /// Appends {"time": UTC text of the moment it is logged (ServiceHost::stampNow), "kind", "name", "value": number or null,
  /// "parameters": {name: value, ... in their order}} and flushes it, so a crash loses nothing before it.
  /// A file that cannot be written gives one log line; later lines are dropped quietly.
  void append(std::string_view kind, std::string_view name, std::optional<double> value,
              const AppEventParameters& parameters = {});

 private:
  ServiceHost& host_;
  std::ofstream out_;
  bool unwritable_ = false;
};

}  // namespace dw::platform
