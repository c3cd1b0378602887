#pragma once
// Game time, real time and frame count, advanced once per frame by the engine.

#include <cstdint>

namespace dw {

/// The clock of one engine. Game time is scaled by the time scale; real time is not.
/// Advanced only by advance(), so tests and headless runs drive it in fixed steps and get the same result
/// for the same inputs.
class Clock {
 public:
  /// Seconds of game time since start (scaled).
  double time() const { return time_; }
  /// Seconds of game time of the current frame (scaled; at most maxDeltaTime).
  double deltaTime() const { return delta_; }
  /// Real seconds since start (not scaled).
  double realTime() const { return realTime_; }
  /// Real seconds of the current frame (not scaled).
  double realDeltaTime() const { return realDelta_; }
  /// Multiplier of game time, 1 by default; 0 freezes game time and everything that runs on it.
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale);
  /// Frames begun since start; the first frame is 1.
  std::uint64_t frameCount() const { return frames_; }
  /// Frames per second the app loop aims at; 60 by default.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps);

  /// Longest game-time step of one frame, in seconds: a stall does not make the game leap.
  static constexpr double maxDeltaTime = 1.0 / 3.0;

  /// Begins a new frame that took `realSeconds` of real time.
  void advance(double realSeconds);

 private:
  double time_ = 0, delta_ = 0, realTime_ = 0, realDelta_ = 0, timeScale_ = 1;
  std::uint64_t frames_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace dw
