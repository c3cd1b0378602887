/*
 * Connects a hinge component to its scene's physics world, which holds the actual constraint.
 * Enabling registers the joint, and disabling or destruction takes it out. Setters store the new
 * value first and then notify the world, if it has a record of the joint.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
  t.field("anchor", &HingeJoint::anchor_);
  t.field("axis", &HingeJoint::axis_);
  t.field("connectedBody", &HingeJoint::connectedBody_);
}

HingeJoint::~HingeJoint() {
  if (world_) world_->removeJoint(*this);
}

void HingeJoint::onEnabled() { PhysicsWorld::of(scene()).impl().addJoint(*this); }

void HingeJoint::onDisabled() {
  if (world_) world_->removeJoint(*this);
}

void HingeJoint::changed() {
  if (rec_) world_->jointChanged(*rec_);
}

void HingeJoint::setAnchor(const Vec3& a) {
  anchor_ = a;
  changed();
}

void HingeJoint::setAxis(const Vec3& a) {
  axis_ = a;
  changed();
}

void HingeJoint::setConnectedBody(Ref<RigidBody> body) {
  connectedBody_ = std::move(body);
  changed();
}

// A record alone is not enough: the joint can be registered without a constraint.
bool HingeJoint::isConnected() const { return rec_ && rec_->constraint; }

}  // namespace dw
