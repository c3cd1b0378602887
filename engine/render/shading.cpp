#include "engine/render/shading.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {
// Toward the light in camera space: up, left and back toward the viewer.
const Vec3 light = glm::normalize(Vec3(-0.55f, 0.65f, -1.0f));
}  // namespace

Color withAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Color darker(const Color& c, float amount) {
  const float k = 1 - std::clamp(amount, 0.0f, 1.0f);
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Color lighter(const Color& c, float amount) {
  const float k = std::clamp(amount, 0.0f, 1.0f);
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vec2 screenLightDirection() { return glm::normalize(Vec2(-1.0f, -1.1f)); }

float edgeFacing(const Vec2& normal) { return glm::dot(normal, screenLightDirection()); }

Color shadeFace(const Color& base, const Vec3& normal) {
  Vec3 n = normal;
  if (n.z > 0) n = -n;  // paper has two sides: light the one the camera sees
  const float front = -light.z;  // how much a face turned to the camera catches
  const float f = std::clamp(glm::dot(n, light) / front, 0.55f, 1.3f);
  return f >= 1 ? lighter(base, (f - 1) * 1.2f) : darker(base, 1 - f);
}

}  // namespace dw
