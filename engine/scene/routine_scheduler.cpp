/*
 * Drives routines as coroutines: starting one stores an entry and runs it to its first wait, a
 * pass per frame continues those whose wait has ended, and stopping destroys the frame early. An
 * ended routine leaves an entry with a null handle, so the indices held by nested resumes stay
 * valid. Entries are erased only once no resume is under way. The owner's routine count rises at
 * the start and falls when the frame is destroyed.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace dw {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
  Entry e;
  e.owner = &owner;
  e.handle = routine.release();
  e.id = nextId_++;
  assert(e.handle && "a routine is handed over once: this one was empty or moved from");
  const RoutineId id = e.id;
  entries_.push_back(std::move(e));
  ++owner.routineCount_;
  resume(entries_.size() - 1);
  return id;
}

void RoutineScheduler::resume(std::size_t index) {
  ++depth_;
  entries_[index].running = true;
  Routine::Handle h = entries_[index].handle;
  h.resume();
  // The list may have grown while the routine ran: index again, never keep a reference across resume().
  Entry& e = entries_[index];
  e.running = false;
  --depth_;
  // Copied out first, because finish destroys the frame and the promise holding the error with it.
  std::exception_ptr error = h.promise().error;
  if (h.done() || e.stopped) {
    finish(e);
  } else {
    e.wait = std::move(h.promise().wait);
    e.suspendFrame = clock_.frameCount();
    if (e.wait.kind == WaitRequest::Kind::GameSeconds) e.until = clock_.time() + e.wait.seconds;
    if (e.wait.kind == WaitRequest::Kind::RealSeconds) e.until = clock_.realTime() + e.wait.seconds;
  }
  if (error) std::rethrow_exception(error);
}

bool RoutineScheduler::due(const Entry& e) const {
  // A routine that suspends in frame 10 is due in frame 11 at the earliest, even after a wait of
  // zero seconds.
  if (clock_.frameCount() <= e.suspendFrame) return false;
  switch (e.wait.kind) {
    case WaitRequest::Kind::NextFrame: return true;
    case WaitRequest::Kind::GameSeconds: return clock_.time() + timeTolerance >= e.until;
    case WaitRequest::Kind::RealSeconds: return clock_.realTime() + timeTolerance >= e.until;
    case WaitRequest::Kind::Until: return e.wait.condition();
  }
  return false;
}

void RoutineScheduler::resumeDue() {
  // The bound is fixed up front: routines started during the pass are appended past it and have
  // already run to their first wait.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle || entries_[i].running || !due(entries_[i])) continue;
    resume(i);
  }
  if (depth_ == 0) compact();
}

void RoutineScheduler::finish(Entry& e) {
  if (!e.handle) return;
  e.handle.destroy();
  e.handle = {};
  --e.owner->routineCount_;
}

void RoutineScheduler::stop(Component& owner, RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id != id || e.owner != &owner || !e.handle) continue;
    if (e.running) e.stopped = true;  // it is on the stack: end it when it next suspends
    else finish(e);
  }
}

void RoutineScheduler::stopAll(Component& owner) {
  // The count spares a scan of all entries for an owner without routines.
  if (owner.routineCount_ == 0) return;
  for (Entry& e : entries_) {
    if (e.owner != &owner || !e.handle) continue;
    if (e.running) e.stopped = true;
    else finish(e);
  }
}

void RoutineScheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

std::size_t RoutineScheduler::count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); });
}

}  // namespace dw
