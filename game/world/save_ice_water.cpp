#include "game/world/save_ice_water.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

void SaveIceWater::describe(dw::TypeBuilder<SaveIceWater>&) {}

void SaveIceWater::onFirstFrame() {
  startPos = object().transform().localPosition();
  startRot = object().transform().rotation();
  taken_ = true;
}

void SaveIceWater::onDisabled() {
  if (!taken_) return;
  object().transform().setLocalPosition(startPos);
  object().transform().setRotation(startRot);
}
