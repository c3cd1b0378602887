#pragma once
// Turns a cleared stage into saved progress at once, and holds the game's start-up settings, the fire
// sound with its re-arm delay, the save at quit and the in-store review request.

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/runtime/shared_instance.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class AudioSource;
}

namespace dw::game {

/// Needs the shared instances of FacebookManager and AdsManager, and Retention's stamp, when it is
/// created: the game scene lists those components before it.
class GameManager : public dw::Component, public dw::SharedInstance<GameManager> {
 public:
  static constexpr int targetFrameRate = 60;
  /// Reminders are scheduled only in runs that start this far into the game.
  static constexpr int remindersFromStage = 4;
  static constexpr double fireSoundRearmSeconds = 2.0;

  /// Raised once per cleared stage, after the progress has been counted and written, before it is saved.
  dw::Event ClearStage{this, "ClearStage"};
  /// This object's own audio source (the fire sound), taken when created.
  dw::Ref<dw::AudioSource> audioSource;
  /// On while the fire sound may not play again.
  bool isFire = false;

  void OnClearStage();
  /// Plays the fire sound unless it played less than 2 s ago; calls in between are dropped.
  void OnFireAudio();
  /// Asks the store for a review; each time the stage with index 10 becomes active.
  void StoreReview();

  dw::Routine FireSoundDelay();
  dw::Routine requireRate();

  static void describe(dw::TypeBuilder<GameManager>& t);

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onQuit() override;
};

}  // namespace dw::game
