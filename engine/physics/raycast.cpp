#include "engine/physics/raycast.h"

#include "engine/physics/physics_world.h"

namespace dw {

std::optional<RaycastHit> raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers) {
  return PhysicsWorld::of(scene).raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace dw
