/*
 * Replaces the app's notifications with one fresh reminder. RequestAutho only forwards to
 * RegistPushAos, which does the whole job.
 */
#include "game/services/push_manager.h"

#include <chrono>
#include <string>

#include "platform/host/service_host.h"
#include "platform/notifications/local_notifications.h"

namespace dw::game {

void PushManager::onCreated() { claimInstance(); }

void PushManager::RequestAutho() { RegistPushAos(); }

void PushManager::CancleNoti() { dw::platform::LocalNotifications::of(engine()).cancelAll(); }

void PushManager::RegistPushAos() {
  // Must come before send: cancelAll afterwards would remove the new reminder too.
  CancleNoti();
  dw::platform::LocalNotifications& notes = dw::platform::LocalNotifications::of(engine());
  notes.registerChannel({std::string(channelId), std::string(channelName), std::string(channelDescription),
                         dw::platform::NotificationImportance::Default});
  // The notification service keeps its due times on the host's wall clock: "now" must come from it too.
  dw::platform::Notification reminder;
  reminder.title = title;
  reminder.text = text;
  // A request at 20:00 sets the reminder for 19:00 the next day, and each later request moves it
  // on.
  reminder.fireAt = dw::platform::ServiceHost::of(engine()).wallNow() + std::chrono::hours(hoursUntilReminder);
  reminder.largeIcon = largeIcon;
  reminder.channel = channelId;
  notes.send(reminder);
}

}  // namespace dw::game
