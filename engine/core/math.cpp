#include "engine/core/math.h"

#include <cmath>

namespace dw {
namespace {

float wrapDegrees(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // Float noise just below a full turn reads back as 0, so a rotor at 0 never shows 359.9999.
  if (w >= 360.0f - 1e-3f) w = 0;
  return w;
}

}  // namespace

Quat quatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float r12 = m[2][1];  // row 1, column 2 = -sin(x)
  float x, y, z;
  if (std::abs(r12) < 0.99999f) {
    x = std::asin(-r12);
    y = std::atan2(m[2][0], m[2][2]);  // R02, R22
    z = std::atan2(m[0][1], m[1][1]);  // R10, R11
  } else {
    // Gimbal lock: x is +-90 degrees; put the whole turn into y.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);  // -R20, R00
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace dw
