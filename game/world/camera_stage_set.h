#pragma once
// Sits on every stage: when the stage is shown it frames the main camera for it and runs the stage's start
// duties (the attempt event, releasing late stages' water, the paced interstitial, the review request).

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "platform/host/listeners.h"

namespace dw::game {

class CameraStageSet : public dw::Component {
 public:
  /// The main camera's vertical field of view in degrees while this stage is shown.
  int StageFow = 45;

  /// Started just before an interstitial shows: the water freezes once the ad has surely covered the
  /// stage, so nothing flows away behind it; the ad's close or failure releases it again.
  dw::Routine ISCallStopWater();
  /// Started when a late stage is shown: frees every active water body on the next frame. The stage's own
  /// water bodies are enabled after the stage object itself, so they are not yet active in its enable handler.
  dw::Routine ReleaseWaterWhenShown();

  static constexpr double stopWaterDelay = 3.0;
  /// From this stage number on the water starts flowing as soon as the stage shows.
  static constexpr int waterFlowsFromStage = 80;
  /// The pacing never interrupts the first stages, nor the stage that asks for a review.
  static constexpr int pacedFromIndex = 4;
  static constexpr int reviewIndex = 10;

  static void describe(dw::TypeBuilder<CameraStageSet>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;

 private:
  dw::platform::Subscription adStop_;  // this engine's interstitials over this stage (AdWater::stop)
};

}  // namespace dw::game
