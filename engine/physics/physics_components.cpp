/*
 * Binds each physics component class to the type name it is registered under.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void registerPhysicsComponents(ComponentRegistry& types) {
  // The name is a separate string, so renaming a class need not change it; changing the string
  // does change the registered name.
  registerComponent<RigidBody>(types, "RigidBody");
  registerComponent<BoxCollider>(types, "BoxCollider");
  registerComponent<SphereCollider>(types, "SphereCollider");
  registerComponent<CapsuleCollider>(types, "CapsuleCollider");
  registerComponent<HingeJoint>(types, "HingeJoint");
}

}  // namespace dw
