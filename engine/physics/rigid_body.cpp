/*
 * Holds a rigid body's settings and motion, and mirrors them into Box2D while the body is live.
 * Setters for settings store the value and then notify the world, whereas velocities and forces go
 * straight to the Box2D body. Without a body record, motion is kept in the pending fields instead.
 * Disabling copies the current velocities back into those fields before the body leaves the world.
 */
#include "engine/physics/rigid_body.h"

#include <cassert>
#include <cmath>

#include "engine/physics/detail/box2d_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass_);
  t.field("useGravity", &RigidBody::useGravity_);
  t.field("isKinematic", &RigidBody::isKinematic_);
  t.field("drag", &RigidBody::drag_);
  t.field("angularDrag", &RigidBody::angularDrag_);
  t.field("freezePositionX", &RigidBody::freezePosX_);
  t.field("freezePositionY", &RigidBody::freezePosY_);
  t.field("freezePositionZ", &RigidBody::freezePosZ_);
  t.field("freezeRotationX", &RigidBody::freezeRotX_);
  t.field("freezeRotationY", &RigidBody::freezeRotY_);
  t.field("freezeRotationZ", &RigidBody::freezeRotZ_);
}

RigidBody::~RigidBody() {
  if (world_) world_->removeBody(*this);
}

void RigidBody::onEnabled() { PhysicsWorld::of(scene()).impl().addBody(*this); }

void RigidBody::onDisabled() {
  if (!world_) return;
  // Keep the motion, so a body switched off and on again carries on.
  pendingVelocity_ = velocity();
  pendingAngular_ = angularVelocity();
  // Removal comes last, since velocity() and angularVelocity() read the live body through rec_.
  world_->removeBody(*this);
}

void RigidBody::changed() {
  // Without a record there is nobody to notify; the new value simply stays in its field.
  if (rec_) world_->bodyChanged(*rec_);
}

void RigidBody::setMass(float kg) {
  assert(std::isfinite(kg) && kg >= 0 && "a body's mass is a finite number of kilograms, not negative");
  mass_ = kg;
  changed();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  changed();
}

void RigidBody::setIsKinematic(bool on) {
  // Setting the same value again must not reach the world as a change.
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  changed();
}

void RigidBody::setDrag(float perSecond) {
  assert(std::isfinite(perSecond) && perSecond >= 0 && "drag is finite and not negative");
  drag_ = perSecond;
  changed();
}

void RigidBody::setAngularDrag(float perSecond) {
  assert(std::isfinite(perSecond) && perSecond >= 0 && "angular drag is finite and not negative");
  angularDrag_ = perSecond;
  changed();
}

void RigidBody::setFreezePosition(bool x, bool y, bool z) {
  freezePosX_ = x;
  freezePosY_ = y;
  freezePosZ_ = z;
  changed();
}

void RigidBody::setFreezeRotation(bool x, bool y, bool z) {
  freezeRotX_ = x;
  freezeRotY_ = y;
  freezeRotZ_ = z;
  changed();
}

namespace {
// A true flag zeroes that axis: (3, 4, 0) with only x frozen becomes (0, 4, 0).
Vec3 masked(const Vec3& v, bool x, bool y, bool z) { return Vec3(x ? 0.0f : v.x, y ? 0.0f : v.y, z ? 0.0f : v.z); }
}  // namespace

Vec3 RigidBody::velocity() const {
  // A live body reports 0 for z, as Box2D has no motion along it.
  return rec_ ? detail::toVec(world_->box2d(*rec_).GetLinearVelocity(), 0.0f) : pendingVelocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  assert(isFinite(v) && "a velocity is finite");
  // Masking comes before the branch, so a stored velocity respects the frozen axes as well.
  const Vec3 m = masked(v, freezePosX_, freezePosY_, freezePosZ_);
  if (!rec_) {
    pendingVelocity_ = m;
    return;
  }
  // The world runs in the plane: motion along z is not kept.
  b2Body& b = world_->box2d(*rec_);
  b.SetLinearVelocity(detail::toB2(m));
  // Box2D does not move a sleeping body, so it is woken explicitly, even when the new velocity is
  // zero.
  b.SetAwake(true);
}

Vec3 RigidBody::angularVelocity() const {
  return rec_ ? Vec3(0.0f, 0.0f, world_->box2d(*rec_).GetAngularVelocity()) : pendingAngular_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  assert(isFinite(w) && "an angular velocity is finite");
  const Vec3 m = masked(w, freezeRotX_, freezeRotY_, freezeRotZ_);
  if (!rec_) {
    pendingAngular_ = m;
    return;
  }
  b2Body& b = world_->box2d(*rec_);
  // Only spin about z exists in the plane; x and y are dropped here, though the pending value
  // keeps them.
  b.SetAngularVelocity(m.z);
  b.SetAwake(true);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  // Tested before the pending branch, so forces given to a kinematic body are dropped, not saved
  // for later.
  if (isKinematic_) return;
  if (!rec_) {
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
    return;
  }
  b2Body& b = world_->box2d(*rec_);
  // Frozen axes are removed from the push itself, so it adds no speed along them.
  const b2Vec2 f = detail::toB2(masked(force, freezePosX_, freezePosY_, freezePosZ_));
  // Box2D clears forces after every step, so a force acts through exactly one step.
  if (mode == ForceMode::Force) b.ApplyForceToCenter(f, true);
  else b.ApplyLinearImpulseToCenter(f, true);
}

// A body without a record counts as not sleeping.
bool RigidBody::isSleeping() const { return rec_ && !world_->box2d(*rec_).IsAwake(); }


void RigidBody::wakeUp() {
  if (rec_) world_->wake(*rec_);
}

}  // namespace dw
