#pragma once
// A bar sliding forever towards a fixed world point, jumping back to where it started at every run.

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw::game {

class StageBarMove : public dw::Component {
 public:
  /// The world point every run slides to, world units.
  static constexpr float goalX = 15.0f;
  /// Seconds of game time each run takes.
  static constexpr float runSeconds = 8.0f;

  /// Seconds of game time before the first run, counted anew at every enable.
  float delayValue = 0.0f;
  /// The endless slide while enabled.
  dw::TweenHandle temp;

  static void describe(dw::TypeBuilder<StageBarMove>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace dw::game
