#pragma once
// A body that physics moves: mass, gravity, drag, axis locks, velocities, forces.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

namespace detail {
struct BodyRec;
class WorldImpl;
}  // namespace detail

/// How addForce changes the velocity.
enum class ForceMode {
  Force,    ///< newtons, acting through the next physics step: velocity change = force / mass × step
  Impulse,  ///< newton-seconds, at once: velocity change = impulse / mass
};

/// Makes its object a rigid body. Colliders on the object, and on children that have no rigid body of
/// their own, are its shape; the object's origin is its centre of mass. A dynamic body's pose is written
/// back to its object after every step; a kinematic one follows its object and pushes dynamic bodies.
/// Every setting below is a scene-file field; changes apply before the next step.
class RigidBody : public Component {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody&) = delete;
  ~RigidBody() override;

  /// Registers the scene-file fields.
  static void describe(TypeBuilder<RigidBody>& t);

  /// Mass in kg; 1 by default, 0.2 for a water drop. Must be above 0 on a dynamic body (else 1 is used,
  /// with a log line).
  float mass() const { return mass_; }
  void setMass(float kg);
  /// Whether world gravity pulls the body; true by default.
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  /// Kinematic bodies ignore forces and follow their object (moved by code or tweens), pushing dynamic
  /// bodies on the way; false by default. May be switched at any time (frozen water, a cleared boat).
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);
  /// Linear drag, 1/s: speed decays as e^(−drag·t) without other forces; 0 by default, 0.1 for drops.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  /// Angular drag, 1/s, the same way for spin; 0.05 by default.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);

  /// Axis locks in world axes: a frozen position axis keeps its coordinate (stage bodies freeze z to stay
  /// in the z = 0 plane), a frozen rotation axis never turns. All false by default.
  bool freezePositionX() const { return freezePosX_; }
  bool freezePositionY() const { return freezePosY_; }
  bool freezePositionZ() const { return freezePosZ_; }
  bool freezeRotationX() const { return freezeRotX_; }
  bool freezeRotationY() const { return freezeRotY_; }
  bool freezeRotationZ() const { return freezeRotZ_; }
  void setFreezePosition(bool x, bool y, bool z);
  void setFreezeRotation(bool x, bool y, bool z);

  /// World velocity, m/s. Setting wakes the body; frozen axes stay 0. Kinematic bodies report the
  /// velocity their last move gave them.
  Vec3 velocity() const;
  void setVelocity(const Vec3& metresPerSecond);
  /// World angular velocity, rad/s about each axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& radiansPerSecond);
  /// Adds a force (through the next step) or an impulse (at once) at the centre of mass; wakes the body.
  /// Ignored on kinematic bodies.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

  /// True while Box2D has put the body to sleep (it and everything it rests on came to rest).
  bool isSleeping() const;
  /// Wakes the body and what it rests on.
  void wakeUp();

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class detail::WorldImpl;
  void changed();

  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezePosX_ = false, freezePosY_ = false, freezePosZ_ = false;
  bool freezeRotX_ = false, freezeRotY_ = false, freezeRotZ_ = false;

  detail::WorldImpl* world_ = nullptr;  // set while live
  detail::BodyRec* rec_ = nullptr;      // owned by world_
  // Velocity and forces given while the body is not in a world; applied when it joins one.
  Vec3 pendingVelocity_{0.0f}, pendingAngular_{0.0f}, pendingForce_{0.0f}, pendingImpulse_{0.0f};
};

}  // namespace dw
