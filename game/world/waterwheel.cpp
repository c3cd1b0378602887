/*
 * Counts drops entering a trigger and starts two tweens, pin and door, once the count exceeds
 * clearCnt. isFlag lets this happen once per enabling: onEnabled sets it again, and onDisabled
 * kills the tweens still running.
 */
#include "game/world/waterwheel.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"

namespace dw::game {

void Waterwheel::describe(dw::TypeBuilder<Waterwheel>& t) {
  t.field("pinPos", &Waterwheel::pinPos);
  t.field("doorPos", &Waterwheel::doorPos);
  t.field("upValue", &Waterwheel::upValue);
  t.field("downValue", &Waterwheel::downValue);
  t.field("clearCnt", &Waterwheel::clearCnt);
  t.field("durationValue", &Waterwheel::durationValue);
}

void Waterwheel::onEnabled() {
  waterCnt = 0;
  isFlag = true;
}

void Waterwheel::onTriggerEnter(dw::Collider& other) {
  if (other.object().compareTag("Water")) ++waterCnt;
  if (waterCnt <= clearCnt || !isFlag) return;
  // Lowered before the moves start: a later drop would otherwise call moveUp again, with a goal
  // measured from the position already reached.
  isFlag = false;
  if (dw::Object* pin = pinPos.get()) moveUp(*pin, downValue);
  if (dw::Object* door = doorPos.get()) moveUp(*door, upValue);
}

void Waterwheel::onTriggerExit(dw::Collider&) { --waterCnt; }

void Waterwheel::onDisabled() {
  temp.killAll();
  if (dw::Object* pin = pinPos.get())
    if (dw::RigidBody* rb = pin->getComponent<dw::RigidBody>()) {
      rb->setVelocity({0, 0, 0});
      rb->setAngularVelocity({0, 0, 0});
    }
}

// A straight move in world height, whatever the parent's pose: gates sit inside stages placed at any height.
void Waterwheel::moveUp(dw::Object& target, float offset) {
  // With an unrotated, unscaled parent at height 10, a target at world height 12 and an offset of
  // 3 give a world goal of 15 and a local goal of 5.
  const dw::Vec3 goalWorld = target.transform().position() + dw::Vec3(0, offset, 0);
  const dw::Object* parent = target.parent();
  const dw::Vec3 goal = parent ? parent->transform().inverseTransformPoint(goalWorld) : goalWorld;
  temp.add(dw::tweens(engine()).moveLocal(target, goal, durationValue).ease(dw::Ease::OutQuad));
}

}  // namespace dw::game
