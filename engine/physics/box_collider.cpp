#include "engine/physics/box_collider.h"

#include "engine/scenefile/type_builder.h"

namespace dw {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  describeCommon(t);
  t.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(const Vec3& s) {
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
