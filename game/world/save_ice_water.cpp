#include "game/world/save_ice_water.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

void SaveIceWater::describe(dw::TypeBuilder<SaveIceWater>&) {}

// Taken before the stage's first physics step: on the first frame a block has already fallen one step
// (about 3 mm) and a restart would set it down lower than the stage first showed it.
void SaveIceWater::onCreated() {
  startPos = object().transform().localPosition();
  startRot = object().transform().rotation();
}

void SaveIceWater::onDisabled() {
  object().transform().setLocalPosition(startPos);
  object().transform().setRotation(startRot);
  // A block that rode a slider or was pushed by water would carry that motion into the restart.
  if (dw::RigidBody* body = object().getComponent<dw::RigidBody>()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
}
