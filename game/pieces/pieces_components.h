#pragma once
// The touch input and the movable pieces, registered for scene files.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Registers TouchManager, RotateBarTest, PinMove, BarTweens, StageBarMove, SparkEffectTest,
/// HingeController and LineTest; call once per engine at start-up.
void registerPiecesComponents(dw::ComponentRegistry& types);

}  // namespace dw::game
