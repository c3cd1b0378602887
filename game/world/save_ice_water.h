#pragma once
// Puts an ice block back at its start place within its parent, at rest, whenever its stage is switched off.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

/// ICEWater puts the block's melting back on Reset.
class SaveIceWater : public dw::Component {
 public:
  /// Local position when the block was created, as the stage first shows it.
  dw::Vec3 startPos{0, 0, 0};
  /// World rotation when the block was created.
  dw::Quat startRot = dw::identityRotation();

  static void describe(dw::TypeBuilder<SaveIceWater>& t);

 protected:
  void onCreated() override;
  void onDisabled() override;
};
