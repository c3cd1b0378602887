#pragma once
// A moving bar: from the moment it is active it swings, pushes, turns in quarters or lifts once, by
// itself, with the motion its typeName names, until it is switched off or frozen.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_queue.h"

namespace dw {
class Scene;
}

namespace dw::game {

class BarTweens : public dw::Component {
 public:
  ~BarTweens() override;

  /// The motion: "RightAngle", "Push", "PushPlus", "Rotate" or "UpStage"; anything else keeps the bar still.
  std::string typeName;
  /// "Push": the world x to push to (only x is read), world units.
  dw::Vec3 targetPos{0.0f, 0.0f, 0.0f};
  /// "PushPlus" and "UpStage": the marker whose world position is the goal, read when each tween is made.
  dw::Ref<dw::Object> targetTr;
  /// Seconds of game time from the start of one tween to the start of the next.
  float delayValue = 0.0f;
  /// Seconds of game time before the first tween, counted anew at every enable.
  float startDelayValue = 0.0f;
  /// Seconds of game time every tween lasts.
  float tweenDuration = 0.0f;
  /// "RightAngle": the local z angle to return to, degrees.
  float startAngleValue = 0.0f;
  /// "RightAngle": the local z angle to swing to, degrees.
  float endAngleValue = 0.0f;
  /// "Rotate": true turns +90 degrees a step, false -90.
  bool rotateIsLeft = true;
  /// The bar's world position when the component was created; kept for the object's life.
  dw::Vec3 startPos{0.0f, 0.0f, 0.0f};
  /// The tween started last. Earlier ones still running keep driving the bar beside it.
  dw::TweenHandle temp;

  /// Freezes the bar where it is: kills its tweens without completing them and stops every routine.
  /// The boat's clear calls it on every active bar; disabling does the same.
  void StopMotion();

  dw::Routine RightAngleBar();
  dw::Routine PushBar();
  dw::Routine PushPlusBar();
  dw::Routine RotateBar();
  dw::Routine UpStage();

  /// Every BarTweens whose object is active in `scene` and which is enabled, depth first.
  static std::vector<BarTweens*> active(const dw::Scene& scene);

  static void describe(dw::TypeBuilder<BarTweens>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  /// Starts a tween of this bar: it becomes `temp` and joins the ones StopMotion ends.
  dw::TweenHandle keep(dw::TweenHandle tween);
  /// The `targetTr` object, or null with one log line naming the bar and its motion.
  dw::Object* target();

  dw::TweenQueue running_;       // every tween started and not yet ended, `temp` among them
  bool warnedUnknown_ = false;   // an unknown typeName is logged once, not at every restart
};

}  // namespace dw::game
