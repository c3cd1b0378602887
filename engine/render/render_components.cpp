/*
 * Ties each drawing component type to the name scene files use for it, so changing a string here
 * stops existing scenes that use the old name from finding their component.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera_target.h"
#include "engine/render/effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shadows_only_look.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void registerRenderComponents(ComponentRegistry& types) {
  registerComponent<MeshRenderer>(types, "MeshRenderer");
  registerComponent<SpriteRenderer>(types, "SpriteRenderer");
  registerComponent<LineRenderer>(types, "LineRenderer");
  registerComponent<Effect>(types, "Effect");
  registerComponent<CameraTarget>(types, "CameraTarget");
  // Draws nothing itself; it switches RenderSystem::shadowsOnly.
  registerComponent<ShadowsOnlyLook>(types, "ShadowsOnlyLook");
}

}  // namespace dw
