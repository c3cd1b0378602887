#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.

#include <cstdint>

#include "engine/core/math.h"

namespace dw {

class Object;

/// The pose of one object. Owned by its object; world values walk up the parent chain on demand.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// Position in the parent's space, world units.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  /// Rotation relative to the parent.
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  /// Scale relative to the parent, (1, 1, 1) by default.
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  /// Local rotation as Euler degrees (z, then x, then y), each in [0, 360).
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

  /// Position in the world.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  /// Rotation in the world (product of the rotations up the chain).
  Quat rotation() const;
  void setRotation(const Quat& q);
  /// World rotation as Euler degrees, each in [0, 360).
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  /// Sets world position and rotation together (one walk up the chain).
  void setPose(const Vec3& p, const Quat& q);

  /// Local-to-parent matrix.
  Mat4 localMatrix() const;
  /// Local-to-world matrix.
  Mat4 worldMatrix() const;
  /// A point of this object's space in the world.
  Vec3 transformPoint(const Vec3& local) const;
  /// A world point in this object's space.
  Vec3 inverseTransformPoint(const Vec3& world) const;

  /// Grows by one at every change of the local values; the physics world compares it to notice moves.
  std::uint64_t version() const { return version_; }

 private:
  Object* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;
};

}  // namespace dw
