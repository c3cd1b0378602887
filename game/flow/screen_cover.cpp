/*
 * Recomputes its object's scale each frame from whether something covers the stage, so no screen
 * has to announce that it opens or closes.
 */
#include "game/flow/screen_cover.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "platform/overlay/screen_overlays.h"

namespace dw::game {

void ScreenCover::describe(dw::TypeBuilder<ScreenCover>& t) { t.field("screens", &ScreenCover::screens); }

bool ScreenCover::covered() const {
  for (const dw::Ref<dw::Object>& s : screens)
    if (s && s->activeInScene()) return true;
  return dw::platform::ScreenOverlays::of(engine()).pointerBlocked();
}

void ScreenCover::onFrame() {
  const float scale = covered() ? 0.0f : 1.0f;
  // Writes 0 or 1 whatever the scale was before, so a scale set on this same object by the scene
  // or another component does not last.
  object().transform().setLocalScale({scale, scale, 1});
}

}  // namespace dw::game
