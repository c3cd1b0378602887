#pragma once
// The trace's "drops" line: how many water drops the stage shown holds, for the stage tools' reports.

namespace dw {

class Engine;

/// From now on, each time a stage is switched on (first frame, restart, next) the trace gets one line
/// {"kind": "drops", "index": stage index, "count": rigid bodies tagged "Water" in that stage}. Counted in
/// the stage's first frame, before any drop can have fallen out of it.
void recordDropsOfEachStage(Engine& engine);

}  // namespace dw
