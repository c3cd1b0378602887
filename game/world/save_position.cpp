/*
 * Records world position, local rotation and parent once at creation and restores them at each
 * enabling. The parent comes back only for objects on returnLayer. Disabling just stops the motion
 * and leaves the object where it is.
 */
#include "game/world/save_position.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void SavePosition::describe(dw::TypeBuilder<SavePosition>& t) { t.handler("ResetStage", &SavePosition::ResetStage); }

void SavePosition::onCreated() {
  dw::Object& self = object();
  if (dw::RigidBody* body = self.getComponent<dw::RigidBody>()) rb = body->ref<dw::RigidBody>();
  startPos = self.transform().position();
  startRot = self.transform().localRotation();
  if (dw::Object* parent = self.parent()) {
    currentStage = parent->ref();
    hadParent_ = true;
  }
}

void SavePosition::onEnabled() {
  // Home first: the kept rotation is relative to the first parent, not to whatever carried the object.
  if (object().layer() == returnLayer) {
    dw::Object* home = currentStage.get();
    // If the first parent is gone, home is null while hadParent_ is set, and the object stays
    // under its present parent instead of becoming a root.
    if (home || !hadParent_) object().setParent(home, true);
  }
  ResetStage();
}

void SavePosition::onDisabled() { stopMotion(); }

void SavePosition::ResetStage() {
  object().transform().setPosition(startPos);
  object().transform().setLocalRotation(startRot);
  stopMotion();
}

void SavePosition::stopMotion() {
  // Without this the body would carry its old motion on from the start place.
  if (dw::RigidBody* body = rb.get()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
}

}  // namespace dw::game
