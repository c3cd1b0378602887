#include "game/flow/don_destroy_obj.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

void DonDestroyObj::describe(dw::TypeBuilder<DonDestroyObj>&) {}

void DonDestroyObj::onCreated() { object().markSurvivesSceneChange(); }
