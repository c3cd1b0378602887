#pragma once
// Registers the drawing components (MeshRenderer, SpriteRenderer, LineRenderer, Effect, CameraTarget)
// with the component registry, so scene files can use them.

namespace dw {

void registerRenderComponents();

}  // namespace dw
