#pragma once
// Registers the drawing components (MeshRenderer, SpriteRenderer, LineRenderer, Effect, CameraTarget)
// with the component registry, so scene files can use them.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

void registerRenderComponents(ComponentRegistry& types);

}  // namespace dw
