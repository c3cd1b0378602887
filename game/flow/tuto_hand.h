#pragma once
// A pointing hand inside a stage: it rests where the player should act, then glides to a target and
// jumps back, again and again, until the stage is cleared.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw::game {

class GameManager;

/// Sits on the hand's own object, which carries no collider, so touches go through it to the pieces.
/// Hides that object when the stage is cleared; nothing shows it again but the scene.
class TutoHand : public dw::Component {
 public:
  /// Seconds the hand rests after being shown, before its first glide.
  static constexpr double firstGlideDelaySeconds = 2.0;
  /// Seconds of one glide, with the tween library's default easing.
  static constexpr float glideSeconds = 2.0f;
  /// Seconds from the start of one glide to the next: the hand waits 1 s at its place between them.
  static constexpr double glidePeriodSeconds = 3.0;

  /// Local position the hand glides to, in its parent's units.
  dw::Vec3 targetPos{0.0f};
  /// Off: the hand stays still where it is placed (it still hides at the clear).
  bool isMove = true;
  /// World position when last shown; each glide jumps back here, and hiding puts the hand here.
  dw::Vec3 startPos{0.0f};
  /// The glide under way; killed, never completed, when the hand is hidden.
  dw::TweenHandle temp;

  /// Rests 2 s, then glides to `targetPos` every 3 s, jumping back to `startPos` as each glide ends.
  dw::Routine TouchTutorial();
  /// Hides the hand's own object; on the stage event ClearStage.
  void OffHand();

  static void describe(dw::TypeBuilder<TutoHand>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  dw::Ref<GameManager> game_;  // whose ClearStage we are listening to, while enabled
};

}  // namespace dw::game
