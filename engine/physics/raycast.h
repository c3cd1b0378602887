#pragma once
// Ray queries against a scene's colliders.

#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace dw {

class Collider;
class Object;
class Scene;

/// Layers rays look at unless told otherwise: every layer but layer 2, the one for things rays pass through.
inline constexpr std::uint32_t defaultRaycastLayers = ~(std::uint32_t{1} << 2);

/// The nearest hit of a ray. The pointers stay valid until the end of the frame at least.
struct RaycastHit {
  /// The collider hit.
  Collider* collider = nullptr;
  /// The object the collider sits on.
  Object* object = nullptr;
  /// World point of the hit.
  Vec3 point{0.0f};
  /// Surface normal at the hit, unit length, pointing back towards the ray.
  Vec3 normal{0.0f};
  /// Distance from the ray origin to the point, world units.
  float distance = 0.0f;
};

/// The nearest collider hit by a ray from `origin` along `direction` within `maxDistance` in the scene's
/// physics world, skipping objects whose layer is not in `layerMask` and, unless `hitTriggers`, trigger
/// volumes. None when nothing is hit.
std::optional<RaycastHit> raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                                  std::uint32_t layerMask = defaultRaycastLayers, bool hitTriggers = true);

}  // namespace dw
