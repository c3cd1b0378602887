#pragma once
// A hinge between the object's rigid body and another body, or the world.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

class RigidBody;

namespace detail {
struct JointRec;
class WorldImpl;
}  // namespace detail

/// Lets the RigidBody on this object turn only about one axis through one point, relative to the
/// connected body (or to the world when none is set). The hinge takes hold where the bodies stand when it
/// goes live or when the connected body changes. Needs a RigidBody on the same object.
class HingeJoint : public Component {
 public:
  HingeJoint() = default;
  HingeJoint(const HingeJoint&) = delete;
  ~HingeJoint() override;

  /// Registers the scene-file fields.
  static void describe(TypeBuilder<HingeJoint>& t);

  /// Hinge point in this object's space, object units; (0, 0, 0) by default.
  const Vec3& anchor() const { return anchor_; }
  void setAnchor(const Vec3& a);
  /// Hinge axis in this object's space; (0, 0, 1) by default, the stage's turning axis.
  const Vec3& axis() const { return axis_; }
  void setAxis(const Vec3& a);
  /// The body hinged to; empty hinges to the world. May be set and unset while running.
  const Ref<RigidBody>& connectedBody() const { return connectedBody_; }
  void setConnectedBody(Ref<RigidBody> body);

  /// True while the hinge holds in the physics world (both bodies there).
  bool isConnected() const;

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class detail::WorldImpl;
  void changed();

  Vec3 anchor_{0.0f};
  Vec3 axis_{0.0f, 0.0f, 1.0f};
  Ref<RigidBody> connectedBody_;

  detail::WorldImpl* world_ = nullptr;  // set while live
  detail::JointRec* rec_ = nullptr;     // owned by world_
};

}  // namespace dw
