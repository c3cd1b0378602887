#pragma once
// The physics layer's list of scene-file components.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

/// Registers RigidBody, BoxCollider, SphereCollider, CapsuleCollider and HingeJoint with scene files;
/// call once per engine at start-up (again is harmless).
void registerPhysicsComponents(ComponentRegistry& types);

}  // namespace dw
