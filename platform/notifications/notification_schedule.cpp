/*
 * Converts the notification schedule to and from JSON, reads and replaces its file, and prints it
 * as a listing. Reading goes through a parse and then a strict check of each field; problems found
 * there come back as an error text instead of an exception. Writing goes through a temporary file.
 * The listing reads the file afresh and changes nothing in it.
 */
#include "platform/notifications/notification_schedule.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "engine/core/log.h"

namespace dw::platform {
namespace {

// Written to the file and compared on reading; a file with another number is rejected, so changing
// it makes existing files unreadable to this code.
constexpr int format = 1;

nlohmann::json toJson(const NotificationSchedule& s) {
  // Starting both as arrays makes empty lists come out as [] rather than null.
  nlohmann::json channels = nlohmann::json::array(), notes = nlohmann::json::array();
  for (const NotificationChannel& c : s.channels)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description},
                        {"importance", static_cast<int>(c.importance)}});
  for (const ScheduledNotification& n : s.notifications)
    notes.push_back({{"id", n.id},
                     {"title", n.notification.title},
                     {"text", n.notification.text},
                     {"fireAtUnixMs", unixMillis(n.notification.fireAt)},
                     {"fireAt", utcText(n.notification.fireAt)},  // for a reader; fireAtUnixMs is what counts
                     {"largeIcon", n.notification.largeIcon},
                     {"channel", n.notification.channel},
                     {"state", n.shown ? "shown" : "pending"}});
  return {{"format", format}, {"nextId", s.nextId}, {"channels", channels}, {"notifications", notes}};
}

// Throws nlohmann::json::exception or std::runtime_error on anything that is not a schedule.
NotificationSchedule fromJson(const nlohmann::json& j) {
  // The at() and get() calls below throw on a missing key or a wrong type, so one bad entry
  // rejects the whole file rather than loading part of it.
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  if (j.at("format").get<int>() != format) throw std::runtime_error("unknown format " + j.at("format").dump());
  NotificationSchedule s;
  s.nextId = j.at("nextId").get<int>();
  for (const auto& c : j.at("channels")) {
    const int importance = c.at("importance").get<int>();
    // Checked before the cast, so that only the five named levels enter the schedule.
    if (importance < 0 || importance > 4) throw std::runtime_error("importance " + std::to_string(importance));
    s.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                          c.at("description").get<std::string>(), static_cast<NotificationImportance>(importance)});
  }
  for (const auto& n : j.at("notifications")) {
    const std::string state = n.at("state").get<std::string>();
    if (state != "pending" && state != "shown") throw std::runtime_error("state \"" + state + "\"");
    ScheduledNotification sn;
    sn.id = n.at("id").get<int>();
    if (sn.id <= 0) throw std::runtime_error("identifier " + std::to_string(sn.id));
    sn.notification = {n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                       fromUnixMillis(n.at("fireAtUnixMs").get<std::int64_t>()),
                       n.at("largeIcon").get<std::string>(), n.at("channel").get<std::string>()};
    sn.shown = state == "shown";
    // Keeps new identifiers above those in the file even if its nextId lags behind: a nextId of 3
    // with a notification #7 becomes 8.
    s.nextId = std::max(s.nextId, sn.id + 1);
    s.notifications.push_back(std::move(sn));
  }
  return s;
}

void printOne(std::ostream& out, const ScheduledNotification& n, const char* note) {
  out << "  #" << n.id << "  " << utcText(n.notification.fireAt) << "  " << n.notification.channel << "  \""
      << n.notification.title << "\"  " << n.notification.text;
  if (!n.notification.largeIcon.empty()) out << "  [" << n.notification.largeIcon << "]";
  out << note << '\n';
}

}  // namespace

std::string_view importanceName(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::None: return "none";
    case NotificationImportance::Min: return "min";
    case NotificationImportance::Low: return "low";
    case NotificationImportance::Default: return "default";
    case NotificationImportance::High: return "high";
  }
  // Reached only by a value outside the enumeration, which fromJson does not let in.
  return "?";
}

std::filesystem::path scheduleFile(const std::filesystem::path& dataDir) { return dataDir / "notifications.json"; }

std::optional<NotificationSchedule> readSchedule(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return NotificationSchedule{};
  std::ifstream in(file);
  if (!in) {
    error = "it cannot be read";
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is tested next. An
  // empty file ends up there too.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = "it is not JSON";
    return std::nullopt;
  }
  try {
    return fromJson(j);
  } catch (const std::exception& e) {
    // Covers both the library's exceptions and the runtime_errors thrown by fromJson; their text
    // becomes the reason the caller logs.
    error = e.what();
    return std::nullopt;
  }
}

bool writeSchedule(const std::filesystem::path& file, const NotificationSchedule& schedule, std::string& error) {
  std::error_code ec;
  // The result in ec is not examined here: if the folder is missing, opening the temporary file
  // fails and is reported below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  // Being in the same folder keeps the later rename within one file system.
  temp += ".tmp";
  {
    // The inner scope closes the stream before the file is renamed.
    std::ofstream out(temp, std::ios::trunc);
    out << toJson(schedule).dump(2) << '\n';
    // Flushing first brings errors from buffered output, such as a full disk, into the stream
    // state before it is tested.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message is built before the cleanup, because remove() overwrites ec.
    error = "cannot rename " + temp.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

int printNotifications(const std::filesystem::path& dataDir, std::ostream& out, Log& log, WallTime now) {
  const std::filesystem::path file = scheduleFile(dataDir);
  std::string error;
  const std::optional<NotificationSchedule> s = readSchedule(file, error);
  if (!s) {
    log.write("Notifications: " + file.string() + " is not a notification schedule (" + error + ")");
    return 2;
  }
  out << "Channels:\n";
  if (s->channels.empty()) out << "  (none)\n";
  for (const NotificationChannel& c : s->channels)
    out << "  " << c.id << "  \"" << c.name << "\"  " << importanceName(c.importance) << "  " << c.description << '\n';
  // Uses the same test as fireDue, a fire time at or before `now`. With `now` at 12:00, an entry
  // still marked pending for 11:59 is listed as fired, with the note about the closed game. The
  // pointers refer into `s`, which is not changed while they are used.
  std::vector<const ScheduledNotification*> pending, fired;
  for (const ScheduledNotification& n : s->notifications)
    (n.shown || n.notification.fireAt <= now ? fired : pending).push_back(&n);
  out << "Pending:\n";
  if (pending.empty()) out << "  (none)\n";
  for (const auto* n : pending) printOne(out, *n, "");
  out << "Fired:\n";
  if (fired.empty()) out << "  (none)\n";
  for (const auto* n : fired) printOne(out, *n, n->shown ? "" : "  (while the game was closed)");
  return 0;
}

}  // namespace dw::platform
