/*
 * Marks its object, as soon as it is created, to outlive a scene change.
 */
#include "game/flow/don_destroy_obj.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void DonDestroyObj::describe(dw::TypeBuilder<DonDestroyObj>&) {}

void DonDestroyObj::onCreated() { object().markSurvivesSceneChange(); }

}  // namespace dw::game
