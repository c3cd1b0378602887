#pragma once
// The touch input and the movable pieces, registered for scene files.

/// Registers TouchManager, RotateBarTest, PinMove, BarTweens, StageBarMove, SparkEffectTest,
/// HingeController and LineTest; call once at start-up.
void registerPiecesComponents();
