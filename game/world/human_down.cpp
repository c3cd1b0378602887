/*
 * Turns the first touch of a HumanDownCheck trigger into a loss, taking one from the UI's startCnt
 * and leaving a trace record. onEnabled takes the body and collider and restores the flag,
 * collider and drags, so each enabling allows one more loss. Speed and startCnt are not restored
 * here.
 */
#include "game/world/human_down.h"

#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/ui_manager.h"

namespace dw::game {

void HumanDown::describe(dw::TypeBuilder<HumanDown>&) {}

void HumanDown::onEnabled() {
  dw::RigidBody* body = object().getComponent<dw::RigidBody>();
  rb = body ? body->ref<dw::RigidBody>() : nullptr;
  dw::CapsuleCollider* capsule = object().getComponent<dw::CapsuleCollider>();
  col = capsule ? capsule->ref<dw::CapsuleCollider>() : nullptr;
  isFlag = true;
  if (capsule) capsule->setEnabled(true);
  if (body) {
    body->setDrag(standingDrag);
    body->setAngularDrag(standingAngularDrag);
  }
}

void HumanDown::onTriggerEnter(dw::Collider& other) {
  // Counts a loss once: a second zone would take another from startCnt and cut the speed again, to
  // 0.36 of the original.
  if (!isFlag || !other.object().compareTag("HumanDownCheck")) return;
  isFlag = false;
  if (dw::CapsuleCollider* capsule = col.get()) capsule->setEnabled(false);
  if (dw::RigidBody* body = rb.get()) {
    body->setVelocity(body->velocity() * lostSpeedKept);
    body->setDrag(lostDrag);
    body->setAngularDrag(lostAngularDrag);
  }
  if (UIManager* ui = UIManager::instance(engine())) --ui->startCnt;
  nlohmann::json lost;
  lost["what"] = "lost";
  lost["object"] = object().name();
  dw::Trace::of(engine()).record("person", lost);
}

}  // namespace dw::game
