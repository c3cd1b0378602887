#pragma once
// A half-line in world space, for picking and ray casts.

#include "engine/core/math.h"

namespace dw {

struct Ray {
  Vec3 origin{0, 0, 0};     ///< world position where the ray starts
  Vec3 direction{0, 0, 1};  ///< unit length
  /// The point `distance` world units along the ray.
  Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace dw
