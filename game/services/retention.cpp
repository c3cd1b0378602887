#include "game/services/retention.h"

#include <charconv>
#include <chrono>

#include "engine/core/log.h"
#include "engine/prefs/plain_prefs.h"
#include "game/services/game_stores.h"
#include "platform/device/device.h"
#include "platform/device/wall_clock.h"

namespace dw::game {

namespace retention_stamp {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>;
// 1970-01-01 00:00 UTC in ticks since 0001-01-01.
constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
constexpr std::uint64_t localBit = std::uint64_t{1} << 63;
constexpr std::uint64_t utcBit = std::uint64_t{1} << 62;
constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;

std::int64_t ticksOf(dw::WallTime when) {
  return std::chrono::floor<Ticks>(when.time_since_epoch()).count() + unixEpochTicks;
}

// The wall time of a tick count, kept within what the system clock can hold (about 1678 to 2262): only
// used to ask the zone's offset, which is the same at the far ends of that range as beyond them.
dw::WallTime wallTimeOf(std::int64_t ticks) {
  constexpr std::int64_t span = 290LL * 365 * ticksPerDay;
  std::int64_t sinceUnix = ticks - unixEpochTicks;
  if (sinceUnix > span) sinceUnix = span;
  if (sinceUnix < -span) sinceUnix = -span;
  return dw::WallTime(std::chrono::duration_cast<dw::WallTime::duration>(Ticks(sinceUnix)));
}

}  // namespace

LocalMoment now(const dw::WallClock& clock) {
  const dw::WallTime t = clock.now();
  return LocalMoment{ticksOf(t), clock.utcOffsetSeconds(t)};
}

std::string text(std::int64_t utcTicks) {
  const auto bits = static_cast<std::uint64_t>(utcTicks) | localBit;
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> read(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  if (!(bits & localBit) || (bits & utcBit)) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(bits & ~localBit);
  if (ticks > maxTicks) return std::nullopt;
  return ticks;
}

std::int64_t wholeDays(const LocalMoment& from, const LocalMoment& to) {
  return (to.localTicks() - from.localTicks()) / ticksPerDay;
}

}  // namespace retention_stamp

std::int64_t LocalMoment::localTicks() const {
  return utcTicks + std::int64_t{utcOffsetSeconds} * retention_stamp::ticksPerSecond;
}

namespace {

const dw::WallClock& deviceClock(dw::Engine& engine) { return dw::Device::of(engine).clock(); }

// The zone's offset at a moment of the stamp, as the device's time zone sees it today.
int offsetAt(const dw::WallClock& clock, std::int64_t utcTicks) {
  return clock.utcOffsetSeconds(retention_stamp::wallTimeOf(utcTicks));
}

}  // namespace

void Retention::onCreated() {
  StampDayZero();
  UpdateDay();
}

int Retention::Day() {
  if (day < 0) UpdateDay();
  return day;
}

LocalMoment Retention::GetToday(int hour) const {
  using namespace retention_stamp;
  const dw::WallClock& clock = deviceClock(engine());
  const LocalMoment current = now(clock);
  const std::int64_t local = current.localTicks();
  std::int64_t ofDay = local % ticksPerDay;
  if (ofDay < 0) ofDay += ticksPerDay;
  const std::int64_t currentHour = ofDay / ticksPerHour;
  const std::int64_t currentMinute = (ofDay / ticksPerMinute) % 60;
  // Wall-clock arithmetic on the local time, then back to UTC with the offset in force at the result,
  // so a summer-time change between midnight and now does not shift the stamp by an hour.
  const std::int64_t resultLocal = local + (hour - currentHour) * ticksPerHour - currentMinute * ticksPerMinute;
  const int offset = offsetAt(clock, resultLocal - std::int64_t{current.utcOffsetSeconds} * ticksPerSecond);
  return LocalMoment{resultLocal - std::int64_t{offset} * ticksPerSecond, offset};
}

void Retention::StampDayZero() {
  dw::PlainPrefs* plain = GameStores::of(engine()).plain();
  if (!plain || plain->hasKey(retention_stamp::key)) return;
  plain->setString(retention_stamp::key, retention_stamp::text(GetToday(0).utcTicks));
  plain->save();
}

void Retention::UpdateDay() {
  dw::PlainPrefs* plain = GameStores::of(engine()).plain();
  if (!plain) {
    log().write("Retention day 0: no preferences store to read the day-zero stamp from");
    day = 0;
    return;
  }
  const std::string stored = plain->getString(retention_stamp::key);
  const std::optional<std::int64_t> ticks = retention_stamp::read(stored);
  if (!ticks) {
    log().write("Retention day 0: the day-zero stamp \"" + stored.substr(0, 40) + "\" cannot be read");
    day = 0;
    return;
  }
  const dw::WallClock& clock = deviceClock(engine());
  const LocalMoment stamp{*ticks, offsetAt(clock, *ticks)};
  const std::int64_t days = retention_stamp::wholeDays(stamp, retention_stamp::now(clock));
  day = days < 0 ? 0 : static_cast<int>(days);
}

}  // namespace dw::game
