#pragma once
// The trace's "frame" lines: what each frame took by phase, so a designer sees a hitch without a profiler.

namespace dw {

class Engine;

/// From now on, at the end of every frame the trace gets one line {"kind": "frame", "ms": the frame's real
/// time, "input", "handlers", "physics", "interface", "drawing": each phase's share} in milliseconds.
void recordFrameTimes(Engine& engine);

}  // namespace dw
