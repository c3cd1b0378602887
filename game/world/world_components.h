#pragma once
// The stage world's components, registered for scene files.

/// Registers WaterPhysicsControl and CameraStageSet; call once at start-up.
void registerWorldComponents();
