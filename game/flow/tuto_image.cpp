/*
 * Ties a pop-in tween and a camera set's position to the enabled state, with onDisabled undoing
 * what onEnabled did.
 */
#include "game/flow/tuto_image.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"

namespace dw::game {

void TutoImage::describe(dw::TypeBuilder<TutoImage>& t) {
  t.field("toScaleValue", &TutoImage::toScaleValue);
  t.field("effectCameraSet", &TutoImage::effectCameraSet);
}

void TutoImage::onEnabled() {
  if (dw::Object* set = effectCameraSet.get()) set->transform().setLocalPosition(effectCameraShownAt);
  temp = dw::tweens(engine()).scaleLocal(object(), toScaleValue, popInSeconds).ease(dw::Ease::OutBack);
}

void TutoImage::onDisabled() {
  if (dw::Object* set = effectCameraSet.get()) set->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  object().transform().setLocalScale({0.0f, 0.0f, 0.0f});
  // Without this, a pop-in cut short could go on growing the hidden picture from the zero scale
  // just set.
  temp.kill();
}

}  // namespace dw::game
