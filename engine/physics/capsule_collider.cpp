/*
 * Holds a capsule's radius, height and axis and packs them into a ColliderShape; each setter
 * stores its value before it calls shapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <cassert>
#include <cmath>

#include "engine/scenefile/type_builder.h"

namespace dw {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  describeCommon(t);
  t.field("radius", &CapsuleCollider::radius_);
  t.field("height", &CapsuleCollider::height_);
  t.field("axis", &CapsuleCollider::axis_);
}

void CapsuleCollider::setRadius(float r) {
  assert(std::isfinite(r) && r >= 0 && "a capsule's radius is finite and not negative");
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  assert(std::isfinite(h) && h >= 0 && "a capsule's height is finite and not negative");
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setAxis(CapsuleAxis a) {
  axis_ = a;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  // Radius in x, full height in y: the defaults give (0.5, 2, 0).
  s.size = Vec3(radius_, height_, 0.0f);
  // The cast relies on X, Y, Z being declared in that order, giving 0, 1, 2.
  s.axis = static_cast<int>(axis_);
  return s;
}

}  // namespace dw
