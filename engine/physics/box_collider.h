#pragma once
// A box-shaped collider: walls, floors, bars.

#include "engine/physics/collider.h"

namespace dw {

/// A box around center, aligned with the object. Each side scales with the object's world scale.
class BoxCollider : public Collider {
 public:
  /// Registers the scene-file fields (size and the common ones).
  static void describe(TypeBuilder<BoxCollider>& t);

  /// Full size per axis in object units; (1, 1, 1) by default. Negative sides are logged and made 0.01.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s);

  ColliderShape shape() const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace dw
