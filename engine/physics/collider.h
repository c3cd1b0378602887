#pragma once
// The base of every collider: the solid or trigger part of a shape, its surface and its owner body.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

class RigidBody;

namespace detail {
struct ColliderRec;
class WorldImpl;
}  // namespace detail

/// What a collider looks like to the physics world, in the object's own units (before its world scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Sphere;
  /// Box: full size per axis. Sphere: x = radius. Capsule: x = radius, y = full height (caps included).
  Vec3 size{0.5f};
  /// Capsule: its long axis, 0 = x, 1 = y, 2 = z.
  int axis = 1;
};

/// A shape on an object. It belongs to the nearest live RigidBody on its object or above it (several
/// colliders make one compound shape); with none above it the collider is static. A solid collider
/// collides; a trigger volume (isTrigger) lets everything through and reports who enters and leaves.
/// Sizes scale with the object's world scale. Switching the component off takes it out of the world at
/// once, without "left" reports; switching it on again reports "entered" for what it overlaps.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = delete;
  ~Collider() override;

  /// Registers the fields every collider has (center, isTrigger, friction, bounciness).
  template <class T>
  static void describeCommon(TypeBuilder<T>& t);

  /// Centre of the shape in the object's space, object units; (0, 0, 0) by default.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  /// True for a trigger volume; false by default.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  /// Friction coefficient, 0 (ice) to about 1; 0.5 by default, 0 for drops. The world multiplies the two
  /// colliders' values. A compound body uses its first solid collider's surface.
  float friction() const { return friction_; }
  void setFriction(float f);
  /// Bounciness (restitution), 0 (dead) to 1; 0 by default. Also multiplied, so both sides need some.
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  /// The rigid body this collider belongs to: the nearest live RigidBody on its object or above it, or
  /// null for a static collider.
  RigidBody* attachedRigidBody() const;

  /// The shape in object units; each collider type describes its own.
  virtual ColliderShape shape() const = 0;

 protected:
  void onEnabled() override;
  void onDisabled() override;
  /// Collider types call this when a shape setting changes.
  void shapeChanged();

 private:
  friend class detail::WorldImpl;

  Vec3 center_{0.0f};
  bool isTrigger_ = false;
  float friction_ = 0.5f;
  float bounciness_ = 0.0f;

  detail::WorldImpl* world_ = nullptr;  // set while live
  detail::ColliderRec* rec_ = nullptr;  // owned by world_
};

template <class T>
void Collider::describeCommon(TypeBuilder<T>& t) {
  t.field("center", &Collider::center_);
  t.field("isTrigger", &Collider::isTrigger_);
  t.field("friction", &Collider::friction_);
  t.field("bounciness", &Collider::bounciness_);
}

}  // namespace dw
