#pragma once
// Shared by the tests that load the game's content files.

#include "engine/scenefile/type_builder_fwd.h"

namespace content_test {

/// Registers with `types` (an engine's) every component the game's scene, stage and prefab files name.
void registerEverything(dw::ComponentRegistry& types);

}  // namespace content_test
