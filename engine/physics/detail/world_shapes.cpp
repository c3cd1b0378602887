// The physics world: Bullet shapes made from colliders, with their sizes checked.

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
  constexpr float kMin = 0.01f;
  if (v >= kMin) return v;
  log(where(c, type) + ": " + what + " " + std::to_string(v) + " is too small; using " + std::to_string(kMin));
  return kMin;
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scale) {
  const ColliderShape s = c.shape();
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = Vec3(checkedSize(s.size.x, c, "BoxCollider", "size.x"), checkedSize(s.size.y, c, "BoxCollider", "size.y"),
                             checkedSize(s.size.z, c, "BoxCollider", "size.z")) *
                        scale * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps a rounded margin inside the box; small boxes need a smaller one to stay boxes.
      const float minHalf = std::min({half.x, half.y, half.z});
      if (minHalf * 0.5f < box->getMargin()) box->setMargin(minHalf * 0.5f);
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = checkedSize(s.size.x, c, "SphereCollider", "radius") * std::max({scale.x, scale.y, scale.z});
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.axis, 0, 2);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = checkedSize(s.size.x, c, "CapsuleCollider", "radius") * across;
      const float h = std::max(0.0f, s.size.y) * scale[axis];
      const float cylinder = std::max(0.0f, h - 2.0f * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(0.5f);
}

}  // namespace dw::detail
