#pragma once
// A pull pin: slides out of the stage when the player pulls it, with a sound and a haptic tick, and
// becomes solid again at the next stage restart.

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace dw::game {

class StageManager;

/// On the pin object (box collider, audio source); first child the drag handle, second the head (sphere
/// collider), third the body (box collider). It rests switched off: every enable looks its parts up
/// afresh, switches it off again and leaves PinReset on the stage's Reset exactly once.
class PinMove : public dw::Component {
 public:
  /// Steps of a pull, each `pullStep` further along the parent's x axis.
  static constexpr int pullSteps = 100;
  /// Local offset of one step, world units of the parent's space.
  static constexpr float pullStep = 0.75f;
  /// Seconds of game time between steps; at under 100 frames a second that is one step a frame.
  static constexpr float pullStepSeconds = 0.01f;
  /// Pitch range of the pull sound, both ends included.
  static constexpr float minPitch = 1.2f;
  static constexpr float maxPitch = 1.3f;

  ~PinMove() override;

  /// The pin's own collider; looked up at every enable.
  dw::Ref<dw::BoxCollider> boxCol;
  /// The head's collider (second child); looked up at every enable.
  dw::Ref<dw::SphereCollider> headCol;
  /// The body's collider (third child); looked up at every enable.
  dw::Ref<dw::BoxCollider> bodyCol;
  /// The pin's own audio source, the pull sound; looked up at every enable.
  dw::Ref<dw::AudioSource> pinSound;

  /// The pull: sound and haptic tick, colliders off, then 100 steps out along the parent's x axis.
  dw::Routine ZMoveDelay();
  /// Stage restart: stops a pull where it is and makes the pin solid again. Where it stands is left to
  /// the stage's position keeping.
  void PinReset();

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  void setColliders(bool on);
  void reportMissingParts();

  bool reportedParts_ = false;    // a pin built wrong is logged once, not at every pick

  dw::Ref<StageManager> stages_;  // whose Reset holds PinReset, while it lives
};

}  // namespace dw::game
