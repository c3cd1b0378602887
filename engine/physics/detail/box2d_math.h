#pragma once
// Private: conversions between the engine's glm types and Box2D's, and the plane the world runs in.

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/math.h"

namespace dw::detail {

inline b2Vec2 toB2(const Vec3& v) { return b2Vec2(v.x, v.y); }
inline b2Vec2 toB2(const Vec2& v) { return b2Vec2(v.x, v.y); }
inline Vec3 toVec(const b2Vec2& v, float z) { return Vec3(v.x, v.y, z); }

/// The turn of a rotation about z (radians): where it takes the x axis, seen in the plane.
inline float turnAboutZ(const Quat& q) {
  const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

inline Quat aboutZ(float radians) { return glm::angleAxis(radians, Vec3(0.0f, 0.0f, 1.0f)); }

}  // namespace dw::detail
