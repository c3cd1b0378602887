// The physics world: plane shapes made from colliders, with their sizes checked.

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/world_parts.h"

namespace dw::detail {

namespace {

// A size from a scene file or code; too small or negative sizes get one log line and a safe value.
float checkedSize(float v, const Collider& c, const char* type, const char* what) {
  // The check applies to the size before scaling, so a small object scale can still bring the
  // final extent below 0.01. A size of 0.004 or -2 becomes 0.01, and so does NaN, because it fails
  // the >= comparison.
  constexpr float min = 0.01f;
  if (v >= min) return v;
  c.log().write(where(c, type) + ": " + what + " " + std::to_string(v) + " is too small; using " + std::to_string(min));
  return min;
}

PlaneShape::Part circle(b2Vec2 at, float r) {
  PlaneShape::Part p;
  p.circle = true;
  p.center = at;
  p.radius = r;
  return p;
}

PlaneShape::Part box(b2Vec2 at, b2Vec2 half) {
  PlaneShape::Part p;
  p.circle = false;
  p.center = at;
  p.half = half;
  return p;
}

}  // namespace

float PlaneShape::area() const {
  float a = 0.0f;
  // half holds half extents, so the full rectangle is 4 * x * y: a half of (0.5, 1) adds 2.
  for (const Part& p : parts) a += p.circle ? b2_pi * p.radius * p.radius : 4.0f * p.half.x * p.half.y;
  return a;
}

PlaneShape makeShape(const Collider& c, const Vec3& scale) {
  const ColliderShape s = c.shape();
  PlaneShape out;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Sizes are full edge lengths: size.x 2 at scale 3 gives a half width of 3.
      const Vec3 half = Vec3(checkedSize(s.size.x, c, "BoxCollider", "size.x"), checkedSize(s.size.y, c, "BoxCollider", "size.y"),
                             checkedSize(s.size.z, c, "BoxCollider", "size.z")) *
                        scale * 0.5f;
      out.parts.push_back(box(b2Vec2(0, 0), b2Vec2(half.x, half.y)));
      out.halfDepth = half.z;
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale
      // (1, 2, 1) becomes 1.
      const float r = checkedSize(s.size.x, c, "SphereCollider", "radius") * std::max({scale.x, scale.y, scale.z});
      out.parts.push_back(circle(b2Vec2(0, 0), r));
      out.halfDepth = r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      // The axis indexes scale below, so it must stay within 0 to 2.
      const int axis = std::clamp(s.axis, 0, 2);
      // The radius follows the larger scale of the two axes across the capsule; for axis 1 those
      // are z and x.
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = checkedSize(s.size.x, c, "CapsuleCollider", "radius") * across;
      const float h = std::max(0.0f, s.size.y) * scale[axis];
      // Height includes both round ends: height 2 and radius 0.5 at scale 1 leave a straight part
      // of 1, so half is 0.5. A height below the diameter gives 0.
      const float half = std::max(0.0f, h - 2.0f * r) * 0.5f;  // half the straight part
      if (axis == 2) {
        // Seen along its axis a capsule is a circle.
        out.parts.push_back(circle(b2Vec2(0, 0), r));
        out.halfDepth = half + r;
        break;
      }
      const b2Vec2 along = axis == 0 ? b2Vec2(1, 0) : b2Vec2(0, 1);
      // With almost no straight part the three pieces would nearly coincide, so one circle stands
      // in for them.
      if (half > 0.005f) {
        out.parts.push_back(circle(half * along, r));
        out.parts.push_back(circle(-half * along, r));
        out.parts.push_back(box(b2Vec2(0, 0), axis == 0 ? b2Vec2(half, r) : b2Vec2(r, half)));
      } else {
        out.parts.push_back(circle(b2Vec2(0, 0), r));
      }
      out.halfDepth = r;
      break;
    }
  }
  return out;
}

}  // namespace dw::detail
