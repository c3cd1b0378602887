#pragma once
// The real time one frame of the engine took, by phase, for a designer's frame trace and the benchmarks.

namespace dw {

/// Seconds of real (steady clock) time spent in each part of one frame.
struct FrameTimes {
  double input = 0;      ///< input systems: the pointer, scripted play, the interface's layout and clicks
  double handlers = 0;   ///< first-frame and every-frame handlers, routines, tweens, destruction, loading, scene change
  double physics = 0;    ///< the fixed physics steps with their contact and trigger handlers
  double interface = 0;  ///< interface handlers and the interface's drawing (the render system's overlays)
  double drawing = 0;    ///< the rest of the draw phase: the sky, the world, presenting, screenshots, sound
  double total() const { return input + handlers + physics + interface + drawing; }
};

}  // namespace dw
