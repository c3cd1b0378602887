/*
 * Keeps the notification schedule in memory, mirrors it to its file after changes, and moves
 * notifications from pending to shown as the host's wall clock passes their fire times.
 * Construction loads the file and settles what came due since the last run; after that a host
 * ticker does the same check each frame and drives the toast. Toasts are copies, separate from the
 * schedule entries.
 */
#include "platform/notifications/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace dw::platform {

LocalNotifications& LocalNotifications::of(Engine& engine) {
  return engine.extensions().get<LocalNotifications>(engine);
}

// Member order matters here: host_ must exist before file_ asks it for the folder, and settings_
// before toast_, which keeps a reference to toastSeconds and so follows later changes to it.
LocalNotifications::LocalNotifications(Engine& engine)
    : engine_(engine),
      host_(ServiceHost::of(engine)),
      toast_(engine.clock(), settings_.toastSeconds, ScreenOverlays::of(engine)),
      file_(scheduleFile(host_.dataDir())) {
  std::string error;
  if (auto read = readSchedule(file_, error)) {
    schedule_ = std::move(*read);
  } else {
    // Moving the unreadable file away keeps the next save() from overwriting it.
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    engine_.log().write("Notifications: " + file_.string() + " is not a notification schedule (" + error + "); " +
        (ec ? "it is left as it is" : "it is kept as " + aside.string()) + " and the schedule starts empty");
  }
  // Runs before the ticker exists, so notifications that came due between runs are marked and
  // logged without raising toasts.
  fireDue(false);
  host_.addTicker([this] {
    // Firing comes before the toast's tick, so a new toast can replace one that expires in this
    // same frame.
    fireDue(true);
    toast_.tick();
  });
}

LocalNotifications::~LocalNotifications() = default;

const NotificationChannel* LocalNotifications::channel(const std::string& id) const {
  auto it = std::find_if(schedule_.channels.begin(), schedule_.channels.end(),
                         [&](const NotificationChannel& c) { return c.id == id; });
  // The pointer refers into schedule_.channels, so it holds only until a channel is added.
  return it == schedule_.channels.end() ? nullptr : &*it;
}

void LocalNotifications::cancelAll() {
  toast_.clear();
  if (schedule_.notifications.empty()) return;
  // nextId is left alone, so identifiers keep counting up after a cancel.
  schedule_.notifications.clear();
  save();
}

void LocalNotifications::registerChannel(const NotificationChannel& c) {
  auto it = std::find_if(schedule_.channels.begin(), schedule_.channels.end(),
                         [&](const NotificationChannel& k) { return k.id == c.id; });
  if (it == schedule_.channels.end()) {
    schedule_.channels.push_back(c);
  } else {
    // Registering an unchanged channel again costs no file write.
    if (it->name == c.name && it->description == c.description) return;
    it->name = c.name;
    it->description = c.description;
  }
  save();
}

int LocalNotifications::send(const Notification& n) {
  // The identifier is used up before the channel is checked, and both outcomes save. With nextId
  // at 5, a refused notification still returns 5 and the file records 6.
  const int id = schedule_.nextId++;
  const NotificationChannel* c = channel(n.channel);
  if (!c || c->importance == NotificationImportance::None) {
    engine_.log().write("Notifications: \"" + n.title + "\" is not shown: channel \"" + n.channel + "\" " +
        (c ? "is turned off (importance none)" : "is not registered"));
  } else {
    schedule_.notifications.push_back({id, n, false});
  }
  save();
  return id;
}

std::vector<ScheduledNotification> LocalNotifications::pending() const {
  std::vector<ScheduledNotification> out;
  for (const auto& n : schedule_.notifications)
    if (!n.shown) out.push_back(n);
  return out;
}

std::vector<ScheduledNotification> LocalNotifications::shown() const {
  std::vector<ScheduledNotification> out;
  for (const auto& n : schedule_.notifications)
    if (n.shown) out.push_back(n);
  return out;
}

void LocalNotifications::fireDue(bool whileRunning) {
  const WallTime now = host_.wallNow();
  bool changed = false;
  // Goes in the order sent, not by fire time: if #7 and #8 fall due in one pass, #7 is toasted
  // first even when its fireAt is later. The shown flag keeps an entry from firing twice.
  for (ScheduledNotification& n : schedule_.notifications) {
    if (n.shown || n.notification.fireAt > now) continue;
    n.shown = true;
    changed = true;
    // A literal plus a temporary string makes g++ 12 warn falsely at -O3 (-Wrestrict): append instead.
    const std::string what =
        std::string("#").append(std::to_string(n.id)) + " \"" + n.notification.title + "\": " + n.notification.text;
    if (!whileRunning) {
      engine_.log().write("Notifications: " + what + " fired at " + utcText(n.notification.fireAt) + " while the game was closed");
      continue;
    }
    engine_.log().write("Notifications: shown " + what);
    toast_.push({n.notification.title, n.notification.text});
    Trace::of(engine_).record("notification", {{"id", n.id}, {"title", n.notification.title},
                                               {"channel", n.notification.channel}, {"what", "shown"}});
  }
  if (changed) save();
}

void LocalNotifications::save() {
  std::string error;
  // A failed write is only logged. The schedule in memory stays current, and the next save writes
  // it in full.
  if (!writeSchedule(file_, schedule_, error)) engine_.log().write("Notifications: the schedule is not saved: " + error);
}

}  // namespace dw::platform
