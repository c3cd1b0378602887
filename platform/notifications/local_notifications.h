#pragma once
// The local notifications service as the game uses it: cancel all, register a channel, send a notification
// for a later time. On desktop the schedule is kept in notifications.json in the data folder across runs;
// a notification whose time passes while the game runs is shown as a toast and logged, and one whose time
// passed while the game was closed counts as shown (a phone would have put it in the shade).

#include <vector>

#include "engine/scene/extensions.h"
#include "platform/notifications/notification_schedule.h"
#include "platform/notifications/notification_toast.h"

namespace dw {
class Engine;
}

namespace dw::platform {

/// How the desktop's notifications behave.
struct NotificationSettings {
  /// Real seconds a toast stays on screen.
  double toastSeconds = 4.0;
};

/// The engine's notifications service, made on first use; it reads the schedule from the host's data
/// folder when made. A file that is not a schedule gives one log line, is kept beside it as
/// notifications.json.corrupt, and the service starts empty.
class LocalNotifications : public Extension {
 public:
  static LocalNotifications& of(Engine& engine);
  explicit LocalNotifications(Engine& engine);
  ~LocalNotifications() override;

  NotificationSettings& settings() { return settings_; }

  /// Removes every notification of the app, pending and shown.
  void cancelAll();
  /// Registers a channel, or updates the name and description of one already registered; its
  /// importance stays what it was first registered with, as the service leaves that to the user.
  void registerChannel(const NotificationChannel& channel);
  /// Sends a notification to be shown at its fire time and returns its identifier (never reused). One on
  /// a channel that is not registered, or whose importance is none, is not shown: one log line, and the
  /// identifier is still returned, as the service does.
  int send(const Notification& notification);

  /// Notifications waiting for their time, in the order sent.
  std::vector<ScheduledNotification> pending() const;
  /// Notifications shown and not cancelled, in the order sent.
  std::vector<ScheduledNotification> shown() const;
  const std::vector<NotificationChannel>& channels() const { return schedule_.channels; }
  /// The toast layer: what is on screen now.
  const NotificationToast& toast() const { return toast_; }
  /// notifications.json in the data folder.
  const std::filesystem::path& file() const { return file_; }

 private:
  void fireDue(bool whileRunning);
  void save();
  const NotificationChannel* channel(const std::string& id) const;

  Engine& engine_;
  ServiceHost& host_;
  NotificationSettings settings_;
  NotificationToast toast_;
  std::filesystem::path file_;
  NotificationSchedule schedule_;
};

}  // namespace dw::platform
