#include "app/frame_record.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/runtime/engine.h"

namespace dw {

namespace {
// Milliseconds to a thousandth: finer than a steady clock's reading is worth, and short lines.
double ms(double seconds) { return std::round(seconds * 1e6) / 1e3; }
}  // namespace

void recordFrameTimes(Engine& engine) {
  Trace& trace = Trace::of(engine);
  engine.addFrameObserver([&trace](const FrameTimes& f) {
    trace.record("frame", {{"ms", ms(f.total())},
                           {"input", ms(f.input)},
                           {"handlers", ms(f.handlers)},
                           {"physics", ms(f.physics)},
                           {"interface", ms(f.interface)},
                           {"drawing", ms(f.drawing)}});
  });
}

}  // namespace dw
