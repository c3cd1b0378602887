#pragma once
// What every stand-in of one engine shares: the data folder, the desktop's wall clock, and the main-thread
// pump that hands their answers to the game from a frame step, never from inside the call that asked.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/extensions.h"

namespace dw {
class Engine;
}

namespace dw::platform {

/// An instant of the world outside the game (UTC); fire times of notifications, stamps of app events.
using WallTime = std::chrono::system_clock::time_point;

/// "YYYY-MM-DDTHH:MM:SS.mmmZ": an instant as UTC with milliseconds, for files and listings.
std::string utcText(WallTime when);
/// Milliseconds since 1970-01-01 00:00 UTC, and back; how files keep instants.
std::int64_t unixMillis(WallTime when);
WallTime fromUnixMillis(std::int64_t millis);

/// The stand-ins' host in one engine, made on first use. Set the data folder and the wall-clock start
/// before the first stand-in is asked for: they read them when they are made.
class ServiceHost : public Extension {
 public:
  /// The engine's host, made on first use; its pump runs in the Input phase, after the pointer has
  /// latched and the screen overlays have taken their presses.
  static ServiceHost& of(Engine& engine);
  explicit ServiceHost(Engine& engine);

  Engine& engine() const { return engine_; }

  /// Where files of the stand-ins live (events.jsonl, notifications.json); dw::dataDir() until set.
  void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  /// Wall time now: the instant the host was made (or the one set here) plus the engine's real time
  /// since then, so a headless run in fixed steps and a test see the same dates for the same inputs.
  WallTime wallNow() const;
  /// Makes wallNow() read `when` at the engine's current real time; for tests and rehearsals. From then on
  /// stampNow() follows wallNow() too.
  void setWallNow(WallTime when);
  /// The instant something happens, for stamps of records a person reads (app events): the desktop's
  /// clock itself, which a headless run's game time outruns; wallNow() once setWallNow pinned the time.
  WallTime stampNow() const;

  /// Real seconds since the engine started (the engine clock's real time).
  double realNow() const;

  /// Delivers `deliver` in the next pump pass that begins after this call: on this frame's pass when it
  /// has not run yet, else the next frame's. Passes deliver in the order posted.
  void post(std::function<void()> deliver);
  /// Delivers `deliver` in the first pump pass at least `realSeconds` of real time from now (within a
  /// microsecond), and never in a pass already under way. Earlier due times are delivered first.
  void postAfter(double realSeconds, std::function<void()> deliver);
  /// Runs `tick` at the start of every pump pass, before the deliveries; for countdowns and due dates.
  /// Lives as long as the host (stand-ins are extensions too, and are destroyed before it).
  void addTicker(std::function<void()> tick) { tickers_.push_back(std::move(tick)); }
  /// Deliveries waiting.
  std::size_t waiting() const { return queue_.size(); }

 private:
  void pump();

  struct Delivery {
    double due;
    std::uint64_t seq;
    std::function<void()> deliver;
  };
  Engine& engine_;
  std::filesystem::path dataDir_;
  WallTime wallAtStart_;     // wall time at realAtStart_
  double realAtStart_ = 0;
  bool pinned_ = false;      // setWallNow was called: stamps follow the pinned clock
  std::vector<std::function<void()>> tickers_;
  std::vector<Delivery> queue_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace dw::platform
