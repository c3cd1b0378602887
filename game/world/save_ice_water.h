#pragma once
// Puts an ice block back at its start place within its parent whenever its stage is switched off.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

/// Leaves the block's motion alone; ICEWater puts its state back on Reset.
class SaveIceWater : public dw::Component {
 public:
  /// Local position on the first frame.
  dw::Vec3 startPos{0, 0, 0};
  /// World rotation on the first frame.
  dw::Quat startRot = dw::identityRotation();

  static void describe(dw::TypeBuilder<SaveIceWater>& t);

 protected:
  void onFirstFrame() override;
  void onDisabled() override;

 private:
  bool taken_ = false;  // the first frame has run; before it there is no place to go back to
};
