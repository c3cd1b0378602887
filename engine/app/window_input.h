#pragma once
// A window's events handed to the engine between frames: the pointer (already in the frame's pixels, so
// a resized window needs nothing more here), focus, and pause while the window is hidden.

namespace dw {

class Display;
class Engine;

/// Lives as long as the loop that calls pump(); the engine and the display must outlive it.
class WindowInput {
 public:
  WindowInput(Engine& engine, Display& display);

  /// Drains the display's events into the engine; false once the window was closed.
  bool pump();

 private:
  Engine& engine_;
  Display& display_;
  bool paused_ = false;  // the window is hidden, so the engine was told the app paused
};

}  // namespace dw
