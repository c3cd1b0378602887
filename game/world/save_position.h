#pragma once
// Puts a moving object back where it stood when its stage was first shown, at every restart.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
class RigidBody;
}  // namespace dw

namespace dw::game {

/// Relies on every restart switching the stage off and on: the place is restored whenever the object is
/// enabled. Objects on layer 16 (the ones play may re-parent: people in a container, bars a carrier takes
/// along) also return under the parent they had when created.
class SavePosition : public dw::Component {
 public:
  /// Objects on this layer go back under their first parent.
  static constexpr int returnLayer = 16;

  /// The object's rigid body, if it has one; taken when created.
  dw::Ref<dw::RigidBody> rb;
  /// World position when created; never changes afterwards.
  dw::Vec3 startPos{0, 0, 0};
  /// Local rotation when created; never changes afterwards.
  dw::Quat startRot = dw::identityRotation();
  /// The parent when created (null for a root object).
  dw::Ref<dw::Object> currentStage;

  /// Back to the start place and rotation, at rest.
  void ResetStage();

  static void describe(dw::TypeBuilder<SavePosition>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void stopMotion();

  bool hadParent_ = false;  // currentStage was set, so a null one means the parent is gone
};

}  // namespace dw::game
