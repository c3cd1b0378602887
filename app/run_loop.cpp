#include "app/run_loop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/app/window_input.h"
#include "engine/render/display.h"
#include "engine/runtime/engine.h"

namespace dw {
namespace {

// Set from a signal handler, the one place that cannot reach the engine; the loop turns it into a quit.
// A signal is the process's, so this flag is too.
std::atomic<bool> stopRequested{false};

void onStopSignal(int) { stopRequested = true; }

// Whether the run should stop before the next frame: a signal, or the bound reached.
bool timeToStop(Engine& engine, double seconds) {
  return stopRequested || (seconds >= 0 && engine.clock().time() >= seconds - 1e-9);
}

}  // namespace

void catchStopSignals() {
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
}

void runHeadless(Engine& engine, double seconds, bool realtime) {
  const int fps = engine.clock().targetFrameRate();
  auto next = std::chrono::steady_clock::now();
  while (!engine.quitting() && !timeToStop(engine, seconds)) {
    engine.frame(1.0 / fps);
    if (realtime) {
      next += std::chrono::microseconds(1'000'000 / fps);
      std::this_thread::sleep_until(next);
    }
  }
}

void runWindow(Engine& engine, Display& display, double seconds) {
  WindowInput input(engine, display);
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitting() && !timeToStop(engine, seconds)) {
    if (!input.pump()) break;
    const auto frameTime = std::chrono::microseconds(1'000'000 / engine.clock().targetFrameRate());
    std::this_thread::sleep_until(last + frameTime);
    const auto now = std::chrono::steady_clock::now();
    engine.frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

}  // namespace dw
