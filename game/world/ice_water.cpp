/*
 * Counts FireBall contacts and swaps the solid block for its water child once there are enough.
 * OnWater and ResetStage are mirror images, so whatever one changes the other must put back.
 * onEnabled takes the references both use and joins Reset; onDisabled leaves it, so a disabled
 * block does not hear that event.
 */
#include "game/world/ice_water.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/stage_manager.h"

namespace dw::game {

void ICEWater::describe(dw::TypeBuilder<ICEWater>& t) {
  t.field("meltHits", &ICEWater::meltHits);
  t.handler("OnWater", &ICEWater::OnWater);
  t.handler("ResetStage", &ICEWater::ResetStage);
}

void ICEWater::onEnabled() {
  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &ICEWater::ResetStage);
    stages_ = stages->ref<StageManager>();
  }
  dw::Object& self = object();
  iceBody = self.child(0) ? self.child(0)->ref() : nullptr;
  iceWater = self.child(1) ? self.child(1)->ref() : nullptr;
  // Child 1 cannot exist without child 0, so this one test covers both.
  if (!iceWater && !warned_) {
    log().write("ICEWater on \"" + self.name() + "\": needs the ice model as child 0 and its water as child 1");
    warned_ = true;
  }
  dw::BoxCollider* box = self.getComponent<dw::BoxCollider>();
  BoxCollider = box ? box->ref<dw::BoxCollider>() : nullptr;
  dw::RigidBody* body = self.getComponent<dw::RigidBody>();
  rb = body ? body->ref<dw::RigidBody>() : nullptr;
  // Only the count restarts here; model, collider and body keep their state until ResetStage.
  cnt = 0;
}

void ICEWater::onDisabled() {
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &ICEWater::ResetStage);
  stages_ = nullptr;
}

void ICEWater::onContactBegin(dw::Collider& other) {
  // With meltHits at 30, hit 29 only counts, hit 30 melts and later ones stop here. A meltHits of
  // 0 or less never melts by contact.
  if (!other.object().compareTag("FireBall") || cnt >= meltHits) return;
  if (++cnt == meltHits) OnWater();
}

void ICEWater::OnWater() {
  if (dw::Object* ice = iceBody.get()) ice->setActive(false);
  if (dw::BoxCollider* box = BoxCollider.get()) box->setEnabled(false);
  if (dw::RigidBody* body = rb.get()) {
    // With its box off nothing would hold the block up, and it would fall and take the water child
    // along.
    body->setUseGravity(false);
    body->setIsKinematic(true);
  }
  if (dw::Object* water = iceWater.get()) water->setActive(true);
}

void ICEWater::ResetStage() {
  cnt = 0;
  if (dw::Object* water = iceWater.get()) water->setActive(false);
  if (dw::Object* ice = iceBody.get()) ice->setActive(true);
  if (dw::BoxCollider* box = BoxCollider.get()) box->setEnabled(true);
  if (dw::RigidBody* body = rb.get()) {
    body->setUseGravity(true);
    body->setIsKinematic(false);
  }
}

}  // namespace dw::game
