#pragma once
// Ties a hinge to a body only while its object is active, so a restarted stage takes hold afresh.

#include "engine/core/ref.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Sits beside the HingeJoint it drives.
class HingeController : public dw::Component {
 public:
  /// The body the hinge connects to while enabled; set in the stage.
  dw::Ref<dw::RigidBody> targetRB;
  /// This object's own hinge joint; looked up at every enable.
  dw::Ref<dw::HingeJoint> hg;

  static void describe(dw::TypeBuilder<HingeController>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  bool reportedNoHinge_ = false;  // said once, not at every restart
};

}  // namespace dw::game
