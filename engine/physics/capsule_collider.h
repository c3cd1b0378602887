#pragma once
// A pill-shaped collider: a cylinder with round caps; the paper boat is one.

#include "engine/physics/collider.h"
#include "engine/scenefile/enum_names.h"

namespace dw {

/// The long axis of a capsule, in the object's space.
enum class CapsuleAxis { X, Y, Z };

template <>
struct EnumNames<CapsuleAxis> {
  static constexpr EnumName<CapsuleAxis> values[] = {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}};
};

/// A capsule around center. The height scales with the world scale along its axis, the radius with the
/// larger of the other two.
class CapsuleCollider : public Collider {
 public:
  /// Registers the scene-file fields (radius, height, axis and the common ones).
  static void describe(TypeBuilder<CapsuleCollider>& t);

  /// Radius in object units; 0.5 by default (0.4 for the boat). Negative values are logged and made 0.01.
  float radius() const { return radius_; }
  void setRadius(float r);
  /// Full height, caps included, object units; 2 by default. Below 2 × radius the capsule is a sphere.
  float height() const { return height_; }
  void setHeight(float h);
  /// Long axis; Y by default (X for a boat lying on the water).
  CapsuleAxis axis() const { return axis_; }
  void setAxis(CapsuleAxis a);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace dw
