#pragma once
// The calendar time of the world outside the game (dates, Unix seconds, the local time zone), behind an
// interface so tests and rehearsals can fix "now". The engine's Clock is game time and knows no dates.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace dw {

using WallTime = std::chrono::system_clock::time_point;

/// Where "now" comes from.
class WallClock {
 public:
  virtual ~WallClock() = default;
  /// The current instant (UTC).
  virtual WallTime now() const = 0;
  /// Seconds east of UTC of the local time zone at `when`, summer time included (+3600 in Paris in winter).
  virtual int utcOffsetSeconds(WallTime when) const = 0;
};

/// The machine's clock and time zone (TZ, else /etc/localtime). Shared; lives for the whole process.
std::shared_ptr<const WallClock> systemWallClock();

/// A clock that stands still at a set instant and offset until moved; for tests and rehearsals.
class FixedWallClock : public WallClock {
 public:
  explicit FixedWallClock(WallTime when, int utcOffsetSeconds = 0) : now_(when), offset_(utcOffsetSeconds) {}
  WallTime now() const override { return now_; }
  int utcOffsetSeconds(WallTime) const override { return offset_; }
  /// Moves "now" to `when`.
  void set(WallTime when) { now_ = when; }
  /// Moves "now" on by `by` (a day: std::chrono::hours(24)).
  void advance(std::chrono::seconds by) { now_ += by; }
  /// Changes the local time zone's offset, as travelling or a summer-time change would.
  void setUtcOffsetSeconds(int offset) { offset_ = offset; }

 private:
  WallTime now_;
  int offset_;
};

/// An instant from Unix seconds, for tests and for fixing a clock.
inline WallTime wallTimeFromUnix(std::int64_t seconds) { return WallTime(std::chrono::seconds(seconds)); }

/// Whole seconds since 1970-01-01 00:00 UTC, rounded down.
std::int64_t unixSeconds(const WallClock& clock);

/// Today's UTC date as the short date text that the daily report stores and compares: "YYYY-MM-DD"
/// (ISO 8601, zero-padded, so texts of different days never compare equal and sort in day order).
std::string utcDateText(const WallClock& clock);

/// An instant as UTC with milliseconds, "YYYY-MM-DDTHH:MM:SS.mmmZ"; for stamps in files and lists.
std::string utcStampText(WallTime when);

/// The local calendar date and time of one instant, with the offset it was read at.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;     ///< month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;    ///< 24-hour clock
  int utcOffsetSeconds = 0;                ///< seconds east of UTC
  /// "YYYY-MM-DD": the local day, which is what a retention day counts.
  std::string dateText() const;
  /// ISO 8601 with the offset: "2025-03-07T23:30:00+01:00".
  std::string text() const;
};

/// The local date and time now.
LocalDateTime localDateTime(const WallClock& clock);

/// The local date and time of `when` at `utcOffsetSeconds` east of UTC.
LocalDateTime localDateTimeAt(WallTime when, int utcOffsetSeconds);

}  // namespace dw
