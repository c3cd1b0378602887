#include "game/world/save_ice_water.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void SaveIceWater::describe(dw::TypeBuilder<SaveIceWater>&) {}

// Taken before the stage's first physics step: on the first frame a block has already fallen one step
// (about 3 mm) and a restart would set it down that much lower than the stage first showed it.
void SaveIceWater::onCreated() { take(); }

// A melt's drop is made at the top of the scene and only then put under its water, so the place it was
// made at is not a place within that parent: it is taken again under the parent it plays in.
void SaveIceWater::onFirstFrame() {
  if (object().parent() != takenUnder_.get()) take();
}

void SaveIceWater::take() {
  startPos = object().transform().localPosition();
  startRot = object().transform().rotation();
  dw::Object* parent = object().parent();
  takenUnder_ = parent ? parent->ref() : dw::Ref<dw::Object>{};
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

}  // namespace dw::game
