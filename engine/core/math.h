#pragma once
// Vector, rotation and colour types of the engine, and Euler-angle conversion.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1 (files write sRGB hex; the values are taken as they stand).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

/// True when every component is a number (no NaN, no infinity); asserts on positions and speeds use it.
template <glm::length_t N>
inline bool isFinite(const glm::vec<N, float>& v) { return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v)); }
inline bool isFinite(const Quat& q) { return isFinite(Vec4(q.x, q.y, q.z, q.w)); }

/// Identity rotation.
inline Quat identityRotation() { return Quat(1, 0, 0, 0); }

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat quatFromEuler(const Vec3& degrees);

/// Euler angles in degrees (z, then x, then y order) of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& rotation);

}  // namespace dw
