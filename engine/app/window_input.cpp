/*
 * Turns the window's queued events into calls on the engine. Each pump() passes pointer events to
 * the engine's Pointer and focus changes straight to the engine, and turns hide and show into
 * pause changes; its result is whatever the display's pumpEvents() returns.
 */
#include "engine/app/window_input.h"

#include "engine/input/pointer.h"
#include "engine/render/display.h"
#include "engine/runtime/engine.h"

namespace dw {

WindowInput::WindowInput(Engine& engine, Display& display) : engine_(engine), display_(display) {}

bool WindowInput::pump() {
  Pointer& pointer = Pointer::of(engine_);
  return display_.pumpEvents([&](const WindowEvent& e) {
    using K = WindowEvent::Kind;
    switch (e.kind) {
      case K::PointerDown: pointer.press(e.position); break;
      case K::PointerMove: pointer.move(e.position); break;
      case K::PointerUp: pointer.release(e.position); break;
      case K::FocusGained: engine_.focusChanged(true); break;
      case K::FocusLost: engine_.focusChanged(false); break;
      case K::Hidden:
        // A repeated Hidden or Shown is dropped, so the engine sees pause changes strictly
        // alternate. The flag is set before the engine is called.
        if (!paused_) engine_.pauseChanged(paused_ = true);
        break;
      case K::Shown:
        if (paused_) engine_.pauseChanged(paused_ = false);
        break;
      case K::Closed: break;
    }
  });
}

}  // namespace dw
