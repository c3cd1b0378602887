/*
 * Tells the render system, if the engine has one, when this target goes live or stops, and names
 * its settings for the type description.
 */
#include "engine/render/camera_target.h"

#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

CameraTarget::CameraTarget() = default;
// Defined here because unique_ptr needs the complete Texture type to delete it.
CameraTarget::~CameraTarget() = default;

void CameraTarget::onEnabled() {
  if (RenderSystem* render = RenderSystem::find(engine())) render->targetLive(*this);
}

void CameraTarget::onDisabled() {
  if (RenderSystem* render = RenderSystem::find(engine())) render->targetGone(*this);
}

void CameraTarget::describe(TypeBuilder<CameraTarget>& t) {
  t.field("size", &CameraTarget::size);
  t.field("sky", &CameraTarget::sky);
  t.field("background", &CameraTarget::background);
}

}  // namespace dw
