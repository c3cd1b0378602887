#pragma once
// The local notifications the app has registered and sent, as kept across runs in notifications.json in
// the data folder (on a phone the system keeps them), and `driftwake notifications`, which lists them.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "platform/host/service_host.h"

namespace dw::platform {

/// How much a channel's notifications interrupt; the numbers are the service's levels.
enum class NotificationImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

/// "none", "min", "low", "default", "high".
std::string_view importanceName(NotificationImportance importance);

/// A channel notifications are sent on.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

/// One notification as the app sends it.
struct Notification {
  std::string title;
  std::string text;
  WallTime fireAt;        ///< when it is shown
  std::string largeIcon;  ///< an icon resource of the app ("icon_0")
  std::string channel;    ///< the channel identifier it goes out on
  friend bool operator==(const Notification&, const Notification&) = default;
};

/// A sent notification and where it is: pending until its time, then shown in the shade until cancelled.
struct ScheduledNotification {
  int id = 0;
  Notification notification;
  bool shown = false;
  friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

/// Everything kept between runs.
struct NotificationSchedule {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> notifications;  ///< in the order sent
  int nextId = 1;                                    ///< identifiers are never reused
  friend bool operator==(const NotificationSchedule&, const NotificationSchedule&) = default;
};

/// notifications.json in `dataDir`.
std::filesystem::path scheduleFile(const std::filesystem::path& dataDir);

/// Reads a schedule file. A missing file is an empty schedule; a file that is not a schedule gives
/// nullopt and says why in `error`.
std::optional<NotificationSchedule> readSchedule(const std::filesystem::path& file, std::string& error);

/// Writes `schedule` to `file` whole or not at all: a temporary file beside it, flushed, then renamed over
/// it, so a crash mid-write leaves the previous schedule. False with `error` set when it cannot.
bool writeSchedule(const std::filesystem::path& file, const NotificationSchedule& schedule, std::string& error);

/// Prints the channels, the notifications still pending and those that have fired (with `now` deciding
/// which pending ones fired while the game was closed). Returns the program's exit code: 0, or 2 with
/// one line to `log` when the file is not a schedule.
int printNotifications(const std::filesystem::path& dataDir, std::ostream& out, Log& log,
                       WallTime now = std::chrono::system_clock::now());

}  // namespace dw::platform
