/*
 * Hands callbacks back to the game from a frame step and keeps a wall clock that advances with the
 * engine's real time. Posted callbacks wait in one queue with a due time and a sequence number.
 * Each Input phase, the pump runs the tickers, takes out what is due and delivers it in order.
 */
#include "platform/host/service_host.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/data_dir.h"
#include "engine/runtime/engine.h"
#include "engine/scene/routine_scheduler.h"
#include "platform/overlay/screen_overlays.h"

namespace dw::platform {

std::string utcText(WallTime when) {
  const std::int64_t ms = unixMillis(when);
  std::int64_t secs = ms / 1000, rest = ms % 1000;
  // Division truncates toward zero, so instants before 1970 leave a negative remainder; borrowing
  // a second fixes it. For -1 ms, 0 s and -1 ms become -1 s and 999 ms, printed as
  // 1969-12-31T23:59:59.999Z.
  if (rest < 0) {
    rest += 1000;
    secs -= 1;
  }
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(rest));
  return buf;
}

std::int64_t unixMillis(WallTime when) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

WallTime fromUnixMillis(std::int64_t millis) {
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::milliseconds(millis)));
}

ServiceHost& ServiceHost::of(Engine& engine) { return engine.extensions().get<ServiceHost>(engine); }

ServiceHost::ServiceHost(Engine& engine)
    : engine_(engine),
      dataDir_(dw::dataDir()),
      wallAtStart_(std::chrono::system_clock::now()),
      realAtStart_(engine.clock().realTime()) {
  // The overlays latch their presses first, so an answer to a press (an ad closed) goes out this frame.
  ScreenOverlays::of(engine);
  engine.addSystem(FramePhase::Input, [this] { pump(); });
}

WallTime ServiceHost::wallNow() const {
  // To the microsecond: sixty steps of 1/60 s make one second, not 0.999999....
  const auto since = std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(realNow() - realAtStart_));
  return wallAtStart_ + std::chrono::duration_cast<WallTime::duration>(since);
}

void ServiceHost::setWallNow(WallTime when) {
  // Both anchors move together, since wallNow() adds the real time elapsed since realAtStart_.
  // Pinned at real time 12.5, the clock reads `when` plus 1.5 s at 14.0.
  wallAtStart_ = when;
  realAtStart_ = realNow();
  pinned_ = true;
}

WallTime ServiceHost::stampNow() const { return pinned_ ? wallNow() : std::chrono::system_clock::now(); }

double ServiceHost::realNow() const { return engine_.clock().realTime(); }

void ServiceHost::post(std::function<void()> deliver) { postAfter(0, std::move(deliver)); }

void ServiceHost::postAfter(double realSeconds, std::function<void()> deliver) {
  queue_.push_back({realNow() + std::max(0.0, realSeconds), nextSeq_++, std::move(deliver)});
}

void ServiceHost::pump() {
  // Tickers run before `now` is read, so what a ticker posts without delay still goes out in this
  // pass.
  for (std::size_t i = 0; i < tickers_.size(); ++i) tickers_[i]();
  // Taken out before any is delivered: an answer posted by a handler waits for the next frame.
  const double now = realNow() + RoutineScheduler::timeTolerance;
  std::vector<Delivery> due, later;
  for (Delivery& d : queue_) (d.due <= now ? due : later).push_back(std::move(d));
  queue_ = std::move(later);
  // Due time decides first and posting order breaks ties: a callback due at 11.9 precedes one due
  // at 12.0 even if posted later.
  std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Delivery& d : due) d.deliver();
}

}  // namespace dw::platform
