#pragma once
// A screen element that waits before it comes in, so what happened on the stage shows first.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw::game {

/// Each time its object is shown: hidden at once, then after `delay` seconds it grows from scale 0 to 1
/// over `seconds` with a small overshoot, or, with `fade` on, its graphic fades in from transparent to the
/// colour it had when created. Hidden again (scale 0 or transparent) when its object is hidden.
class PanelEntrance : public dw::Component {
 public:
  float delay = 1.0f;    ///< seconds shown but not yet seen
  float seconds = 0.3f;  ///< length of the entrance
  bool fade = false;     ///< fade the graphic in instead of growing

  static void describe(dw::TypeBuilder<PanelEntrance>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void hide();
  dw::Color shown_;  // the graphic's colour as the scene set it
  dw::TweenHandle tween_;
};

}  // namespace dw::game
