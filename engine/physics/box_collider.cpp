/*
 * Holds a box's size and hands it out as a ColliderShape in object units; a size set from code is
 * followed by shapeChanged.
 */
#include "engine/physics/box_collider.h"

#include <cassert>
#include <cmath>

#include "engine/scenefile/type_builder.h"

namespace dw {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  describeCommon(t);
  t.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(const Vec3& s) {
  // Zero passes, so a flat box is accepted.
  assert(isFinite(s) && s.x >= 0 && s.y >= 0 && s.z >= 0 && "a box's size is finite and not negative");
  size_ = s;
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size_;
  return s;
}

}  // namespace dw
