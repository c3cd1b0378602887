/*
 * Ties a collider's settings to its stay in the physics world. Enabling adds it, disabling or
 * destroying takes it out, and setters pass changes on only while it has a record there.
 */
#include "engine/physics/collider.h"

#include <cassert>
#include <cmath>

#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace dw {

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::onEnabled() { PhysicsWorld::of(scene()).impl().addCollider(*this); }

void Collider::onDisabled() {
  if (world_) world_->removeCollider(*this);
}

void Collider::shapeChanged() {
  // Without a record the new value is just stored.
  if (rec_) world_->colliderChanged(*rec_, false);
}

void Collider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  // The flag is true here and false for shape and surface changes.
  if (rec_) world_->colliderChanged(*rec_, true);
}

void Collider::setFriction(float f) {
  assert(std::isfinite(f) && f >= 0 && "friction is finite and not negative");
  friction_ = f;
  shapeChanged();
}

void Collider::setBounciness(float b) {
  assert(std::isfinite(b) && b >= 0 && "bounciness is finite and not negative");
  bounciness_ = b;
  shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
  // The search starts at the collider's own object, so a live body there wins over one on a
  // parent; bodies that are not live are passed over.
  for (const Object* o = &object(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->isLive()) return rb;
  return nullptr;
}

}  // namespace dw
