#pragma once
// What a full-screen advertisement asks of the world's water, as events of one engine: the ads raise them,
// the water bodies and the stage camera listen. The ads cannot name the water (it sits above them), and
// a second engine in the same process (a test) must never see them.

#include "engine/scene/extensions.h"
#include "platform/host/listeners.h"

namespace dw {
class Engine;
}

namespace dw::game {

class CameraStageSet;

/// An engine extension, made on first use; it outlives every scene, so a subscription may be dropped late.
class AdWater : public dw::Extension {
 public:
  static AdWater& of(dw::Engine& engine);

  /// Raised when an interstitial closes or fails to display: no water may stay frozen behind it.
  dw::platform::Listeners<> release;
  /// Raised when an interstitial is about to show over the stage that `cameraSet` started: that camera
  /// set freezes the water a few seconds into the ad.
  dw::platform::Listeners<CameraStageSet&> stop;
};

}  // namespace dw::game
