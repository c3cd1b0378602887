/*
 * Keeps a ball's radius and describes the ball by kind and size, with the object's scale not yet
 * applied.
 */
#include "engine/physics/sphere_collider.h"

#include <cassert>
#include <cmath>

#include "engine/scenefile/type_builder.h"

namespace dw {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  describeCommon(t);
  t.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float r) {
  assert(std::isfinite(r) && r >= 0 && "a sphere's radius is finite and not negative");
  radius_ = r;
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  // The radius travels in x alone; y and z stay zero.
  s.size = Vec3(radius_, 0.0f, 0.0f);
  return s;
}

}  // namespace dw
