#pragma once
// A paper person of the stage: one that falls into a loss zone drops slowly through everything below and
// is lost, which costs one element of the clear screen.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class CapsuleCollider;
class RigidBody;
}  // namespace dw

namespace dw::game {

/// A restart enables the person again, which makes it solid and light again; its place comes back
/// through its SavePosition.
class HumanDown : public dw::Component {
 public:
  /// Drags while standing, 1/s.
  static constexpr float standingDrag = 0.5f;
  static constexpr float standingAngularDrag = 0.05f;
  /// Drags while sinking out of the stage, 1/s: heavy, so the fall reads as a slow drift.
  static constexpr float lostDrag = 3;
  static constexpr float lostAngularDrag = 3;
  /// Share of its speed a person keeps when it meets the loss zone.
  static constexpr float lostSpeedKept = 0.6f;

  /// The person's rigid body; taken when enabled.
  dw::Ref<dw::RigidBody> rb;
  /// The person's capsule collider; taken when enabled.
  dw::Ref<dw::CapsuleCollider> col;
  /// The person is not lost yet.
  bool isFlag = true;

  static void describe(dw::TypeBuilder<HumanDown>& t);

 protected:
  void onEnabled() override;
  void onTriggerEnter(dw::Collider& other) override;
};

}  // namespace dw::game
