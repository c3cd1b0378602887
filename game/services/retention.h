#pragma once
// The player's retention day: whole days since the local midnight of the day the game was first started.
// The install day is kept in the plain store under "retentionStamp" in a form earlier builds wrote and
// later ones must keep reading: the decimal text of a signed 64-bit value whose bit 63 is set (a local
// time) and whose low 62 bits are the stamped moment in UTC, in 100 ns ticks since 0001-01-01 00:00.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace dw {
class WallClock;
}

namespace dw::game {

/// A moment in 100 ns ticks since 0001-01-01 00:00 UTC, with the local zone's offset at it.
struct LocalMoment {
  std::int64_t utcTicks = 0;
  int utcOffsetSeconds = 0;
  /// The same moment counted on the local wall clock.
  std::int64_t localTicks() const;
};

namespace retention_stamp {

inline constexpr std::string_view key = "retentionStamp";
inline constexpr std::int64_t ticksPerSecond = 10'000'000;
inline constexpr std::int64_t ticksPerDay = 86'400 * ticksPerSecond;
/// 9999-12-31 23:59:59.9999999, the last moment the stored form can name.
inline constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;

/// The moment `clock` reads now.
LocalMoment now(const dw::WallClock& clock);
/// The stored text of a UTC tick count: bit 63 set, the ticks in the low 62 bits, as signed decimal.
std::string text(std::int64_t utcTicks);
/// The UTC ticks of a stored text, or nullopt when it is not exactly a decimal 64-bit value with bit 63
/// set, bit 62 clear and ticks within 0001-01-01 to 9999-12-31.
std::optional<std::int64_t> read(std::string_view text);
/// Whole local days from `from` to `to`, truncated toward zero.
std::int64_t wholeDays(const LocalMoment& from, const LocalMoment& to);

}  // namespace retention_stamp

/// Stamps day zero on the first start and works out the day once per run: a run that passes midnight
/// keeps reporting the day it started on, so one session never splits across two days in the reports.
///
/// A stamp that cannot be read (hand-edited, damaged, or no store at all) makes the day 0 for the run
/// with one log line; the stored text is left as it is, since the plain store is there to be fixed by
/// hand and writing over it would silently move the player's install day. A stamp later than now (the
/// device clock was set back) also gives 0: a negative day means nothing to the reports.
class Retention : public dw::Component {
 public:
  /// The retention day of this run; computed on first use if creation has not done it.
  int Day();

  /// Writes the day-zero stamp when the plain store has none, and saves at once: a first run killed
  /// before anything else saves must not move the install day to the next start.
  void StampDayZero();
  /// Reads the stamp back and sets the day from it.
  void UpdateDay();
  /// Today at `hour` o'clock local time, 0 minutes, the seconds and fraction of now kept.
  LocalMoment GetToday(int hour) const;

 protected:
  void onCreated() override;

 private:
  int day = -1;  // -1 until computed
};

}  // namespace dw::game
