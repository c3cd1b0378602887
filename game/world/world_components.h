#pragma once
// The stage world's components, registered for scene files.

/// Registers the boat, the water, the hazards, the position keepers and the stage cameras; call once at
/// start-up.
void registerWorldComponents();

/// Registers every component the game's scene, stage and prefab files name: the engine's (cameras,
/// sound, drawing, physics, interface) and the game's (services, flow, pieces, world). Call once at
/// start-up; the program and the content tests share it.
void registerGameComponents();
