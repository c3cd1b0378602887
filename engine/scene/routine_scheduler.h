#pragma once
// Runs the routines of every component of one engine, in the order they were started.

#include <cstdint>
#include <vector>

#include "engine/routine/routine.h"

namespace dw {

class Clock;
class Component;

/// Owns every suspended routine frame. Resumes each once per frame, after the every-frame step, when its
/// wait has ended; never in the frame in which it suspended.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes over a routine of `owner` and runs it at once up to its first wait.
  RoutineId start(Component& owner, Routine routine);
  /// Stops one routine of `owner`; a routine that is running right now ends at its next wait.
  void stop(Component& owner, RoutineId id);
  /// Stops every routine of `owner`.
  void stopAll(Component& owner);
  /// Resumes every routine whose wait has ended. Called once per frame.
  void resumeDue();
  /// Routines that have not ended.
  std::size_t count() const;

  /// Waits ending within this many seconds of a frame's time count as ended, so 15 frames of 1/30 s
  /// end a wait of 0.5 s despite rounding.
  static constexpr double timeTolerance = 1e-6;

 private:
  struct Entry {
    Component* owner = nullptr;
    Routine::Handle handle;      // null once ended
    RoutineId id = 0;
    std::uint64_t suspendFrame = 0;
    WaitRequest wait;
    double until = 0;            // end of a timed wait, on the clock the wait uses
    bool running = false;
    bool stopped = false;
  };

  /// Resumes entry `index` until it waits or ends. The entry list may grow while it runs.
  void resume(std::size_t index);
  bool due(const Entry& e) const;
  void finish(Entry& e);
  void compact();

  const Clock& clock_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // nested resumes under way; compaction waits until none are
};

}  // namespace dw
