/*
 * Turns instants from a clock into calendar fields and text. The splitting into fields is done by
 * civil(), which knows nothing of time zones: local time comes from shifting the instant by the
 * offset first, then carrying that offset beside the fields so the text can show it.
 */
#include "platform/device/wall_clock.h"

#include <cstdio>
#include <ctime>

namespace dw {
namespace {

using namespace std::chrono;

class SystemWallClock : public WallClock {
 public:
  WallTime now() const override { return system_clock::now(); }
  // The offset is the one in force at `when`, not today's, so a winter instant asked about in
  // summer gets winter time. A failed conversion counts as UTC.
  int utcOffsetSeconds(WallTime when) const override {
    const std::time_t t = system_clock::to_time_t(when);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
  }
};

struct Civil {
  int year, month, day, hour, minute, second, millis;
};

// Calendar fields of an instant on the proleptic Gregorian calendar; floor keeps times before 1970 right.
Civil civil(WallTime when) {
  const auto ms = floor<milliseconds>(when);
  const auto dayStart = floor<days>(ms);
  const year_month_day ymd{dayStart};
  // One millisecond before 1970 floors to 1969-12-31, leaving 23:59:59.999; the remainder is never
  // negative.
  const hh_mm_ss<milliseconds> tod{ms - dayStart};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(tod.hours().count()),
          static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()),
          static_cast<int>(tod.subseconds().count())};
}

std::string dateOf(int year, int month, int day) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

}  // namespace

std::shared_ptr<const WallClock> systemWallClock() {
  static const auto clock = std::make_shared<const SystemWallClock>();
  return clock;
}

std::int64_t unixSeconds(const WallClock& clock) {
  // Half a second before 1970 gives -1, where a plain cast would give 0.
  return floor<seconds>(clock.now()).time_since_epoch().count();
}

std::string utcDateText(const WallClock& clock) {
  const Civil c = civil(clock.now());
  return dateOf(c.year, c.month, c.day);
}

std::string utcStampText(WallTime when) {
  const Civil c = civil(when);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour, c.minute,
                c.second, c.millis);
  return buf;
}

LocalDateTime localDateTimeAt(WallTime when, int utcOffsetSeconds) {
  // With an offset of 3600, 23:30 UTC on 7 March becomes 00:30 on 8 March.
  const Civil c = civil(when + seconds(utcOffsetSeconds));
  return {c.year, c.month, c.day, c.hour, c.minute, c.second, utcOffsetSeconds};
}

LocalDateTime localDateTime(const WallClock& clock) {
  // Read once, so the fields and the offset belong to the same instant.
  const WallTime now = clock.now();
  return localDateTimeAt(now, clock.utcOffsetSeconds(now));
}

std::string LocalDateTime::dateText() const { return dateOf(year, month, day); }

std::string LocalDateTime::text() const {
  // The sign is printed apart, so the division works on the size alone: -12600 gives 12600, then 3
  // hours and 210 % 60 = 30 minutes, "-03:30".
  const int east = utcOffsetSeconds >= 0 ? utcOffsetSeconds : -utcOffsetSeconds;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02d%c%02d:%02d", dateText().c_str(), hour, minute, second,
                utcOffsetSeconds >= 0 ? '+' : '-', east / 3600, east / 60 % 60);
  return buf;
}

}  // namespace dw
