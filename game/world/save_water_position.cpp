/*
 * On disabling, switches the object's inactive direct children back on, leaving deeper descendants
 * alone, and only then applies activeOff.
 */
#include "game/world/save_water_position.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void SaveWaterPosition::describe(dw::TypeBuilder<SaveWaterPosition>& t) {
  t.field("activeOff", &SaveWaterPosition::activeOff);
  t.handler("ResetStage", &SaveWaterPosition::ResetStage);
}

void SaveWaterPosition::onDisabled() { ResetStage(); }

void SaveWaterPosition::ResetStage() {
  dw::Object& group = object();
  for (std::size_t i = 0; i < group.childCount(); ++i)
    if (dw::Object* member = group.child(i); !member->activeSelf()) member->setActive(true);
  // Needed even when a parent's switch-off caused the disabling, because the group's own active
  // flag is then still set.
  if (activeOff) group.setActive(false);
}

}  // namespace dw::game
