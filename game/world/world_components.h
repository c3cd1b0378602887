#pragma once
// The stage world's components, registered for scene files.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Registers the boat, the water, the hazards, the position keepers and the stage cameras with `types`;
/// call once per engine at start-up.
void registerWorldComponents(dw::ComponentRegistry& types);

/// Registers with `types` every component the game's scene, stage and prefab files name: the engine's
/// (cameras, sound, drawing, physics, interface) and the game's (services, flow, pieces, world). Call once
/// per engine at start-up, with Engine::components(); the program and the content tests share it.
void registerGameComponents(dw::ComponentRegistry& types);

}  // namespace dw::game
