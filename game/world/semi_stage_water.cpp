/*
 * Turns trigger entries into parenting: what enters becomes a child of the container, with drops
 * noted in waterTemp and the boat in boatTemp. The next enabling hands both back through
 * WaterParentReset, then subscribes to ClearStage, whose event makes the body kinematic. People
 * are reparented but not recorded, so nothing here returns them.
 */
#include "game/world/semi_stage_water.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/game_manager.h"

namespace dw::game {

void SemiStageWater::describe(dw::TypeBuilder<SemiStageWater>& t) {
  t.field("waterTr", &SemiStageWater::waterTr);
  t.handler("WaterParentReset", &SemiStageWater::WaterParentReset);
  t.handler("OnIsIsKinematic", &SemiStageWater::OnIsIsKinematic);
}

dw::RigidBody* SemiStageWater::body() const { return object().getComponent<dw::RigidBody>(); }

void SemiStageWater::onEnabled() {
  WaterParentReset();
  if (GameManager* game = GameManager::instance(engine())) {
    game->ClearStage.add(this, &SemiStageWater::OnIsIsKinematic);
    game_ = game->ref<GameManager>();
  }
}

void SemiStageWater::onDisabled() {
  // onEnabled does not lift the freeze set by OnIsIsKinematic, so without this the container would
  // still be kinematic when enabled again.
  if (dw::RigidBody* rb = body()) rb->setIsKinematic(false);
  if (GameManager* game = game_.get()) game->ClearStage.remove(this, &SemiStageWater::OnIsIsKinematic);
  game_ = nullptr;
}

void SemiStageWater::onTriggerEnter(dw::Collider& other) {
  dw::Object& thing = other.object();
  if (thing.compareTag("Water")) {
    waterTemp.push_back(thing.ref());
    thing.setParent(&object(), true);
    if (dw::RigidBody* rb = thing.getComponent<dw::RigidBody>()) rb->setMass(carriedDropMass);
  } else if (thing.compareTag("Human")) {
    thing.setParent(&object(), true);
  } else if (thing.name() == "paper boat") {
    thing.setParent(&object(), true);
    boatTemp = thing.ref();
  }
}

void SemiStageWater::WaterParentReset() {
  dw::Object* home = waterTr.get();
  if (!home && !waterTemp.empty() && !warned_) {
    log().write("SemiStageWater on \"" + object().name() + "\": no waterTr, so carried drops stay in the container");
    warned_ = true;
  }
  for (const dw::Ref<dw::Object>& entry : waterTemp) {
    dw::Object* drop = entry.get();
    if (!drop) continue;
    // Mass is assigned, not scaled, so a drop listed twice still ends at 0.2, and it does so even
    // when there is no home.
    if (dw::RigidBody* rb = drop->getComponent<dw::RigidBody>()) rb->setMass(dropMass);
    if (home) drop->setParent(home, true);
  }
  // Emptied even without a home: those drops stay children, and later resets no longer reach them
  // unless they enter again.
  waterTemp.clear();
  // The boat sits beside the container's group in the stage, not inside it.
  dw::Object* group = object().parent();
  dw::Object* stage = group ? group->parent() : nullptr;
  if (dw::Object* boat = boatTemp.get(); boat && stage) boat->setParent(stage, true);
}

void SemiStageWater::OnIsIsKinematic() {
  if (dw::RigidBody* rb = body()) rb->setIsKinematic(true);
}

}  // namespace dw::game
