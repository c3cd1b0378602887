/*
 * Adds up real and game time once per frame through advance().
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace dw {

void Clock::setTimeScale(double scale) {
  assert(std::isfinite(scale) && scale >= 0 && "time scale is finite and never negative");
  // Also holds negative scales at 0 in builds where the assert is compiled out.
  timeScale_ = std::max(0.0, scale);
}

void Clock::setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

void Clock::advance(double realSeconds) {
  assert(realSeconds >= 0 && "a frame takes no negative real time");
  realDelta_ = realSeconds;
  realTime_ += realSeconds;
  // The cap comes before scaling: a 2 second stall at scale 0.5 gives 1/6 second.
  delta_ = std::min(realSeconds, maxDeltaTime) * timeScale_;
  time_ += delta_;
  ++frames_;
}

}  // namespace dw
