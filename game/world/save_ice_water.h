#pragma once
// Puts an ice block (or a drop of its melt water) back at its start place within its parent, at rest,
// whenever its stage is switched off.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// ICEWater puts the block's melting back on Reset.
class SaveIceWater : public dw::Component {
 public:
  /// Local position as the stage first shows the object.
  dw::Vec3 startPos{0, 0, 0};
  /// World rotation as the stage first shows the object.
  dw::Quat startRot = dw::identityRotation();

  static void describe(dw::TypeBuilder<SaveIceWater>& t);

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onDisabled() override;

 private:
  void take();

  dw::Ref<dw::Object> takenUnder_;  // the parent the place was taken under; null for a root
};

}  // namespace dw::game
