#pragma once
// The stage world's components, registered for scene files.

/// Registers the boat, the water, the hazards, the position keepers and the stage cameras; call once at
/// start-up.
void registerWorldComponents();
