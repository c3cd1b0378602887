#pragma once
// A ball-shaped collider; the water drops are these.

#include "engine/physics/collider.h"

namespace dw {

/// A sphere around center. Its radius scales with the largest axis of the object's world scale.
class SphereCollider : public Collider {
 public:
  /// Registers the scene-file fields (radius and the common ones).
  static void describe(TypeBuilder<SphereCollider>& t);

  /// Radius in object units; 0.5 by default, 0.25 for a drop. Negative values are logged and made 0.01.
  float radius() const { return radius_; }
  void setRadius(float r);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace dw
