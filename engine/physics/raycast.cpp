/*
 * Checks a ray's numbers with assertions, then passes the query to the scene's physics world.
 * Because it goes through PhysicsWorld::of, a query on a scene without a world creates one.
 */
#include "engine/physics/raycast.h"

#include <cassert>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace dw {

std::optional<RaycastHit> raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers) {
  assert(isFinite(origin) && isFinite(direction) && "a ray starts at a finite point along a finite direction");
  assert(!std::isnan(maxDistance) && "a ray's length is a number (infinity is allowed)");
  return PhysicsWorld::of(scene).raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace dw
