#pragma once
// The physics layer's list of scene-file components.

namespace dw {

/// Registers RigidBody, BoxCollider, SphereCollider, CapsuleCollider and HingeJoint with scene files;
/// call once at start-up (again is harmless).
void registerPhysicsComponents();

}  // namespace dw
