#pragma once
// Sits on the main camera: follows the boat's height on tall stages, carries the sub-camera rig (the
// camera's child 0, left behind at a clear so it keeps framing the landing) and owns the sound switch.

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

class StageManager;

class CameraMoveTest : public dw::Component {
 public:
  ~CameraMoveTest() override;

  /// The sub-camera rig: the camera's child 0 from the first frame; null when the camera has no child.
  dw::Ref<dw::Object> subCamSet;
  dw::Ref<dw::AudioListener> audioListener;
  /// Sound is on (the listener is enabled).
  bool isFlag = true;

  /// Keeps the camera at `target`'s height every frame, starting at once, until stopped.
  dw::Routine MainCamMove(dw::Ref<dw::Object> target);
  /// Leaves the sub-camera rig where it stands while the camera moves in for the landing.
  void ReleaseCam();
  /// Brings the rig back under the camera, except on the restart behind an interstitial.
  void ResetCam();
  void OnOffAudio();

  /// Where the main camera stands during play, in world units.
  static constexpr float playX = 0.0f;
  static constexpr float playZ = -47.5f;

  static void describe(dw::TypeBuilder<CameraMoveTest>& t);

 protected:
  void onFirstFrame() override;

 private:
  dw::Ref<StageManager> stages_;  // whose Reset we listen to, while it lives
};

}  // namespace dw::game
