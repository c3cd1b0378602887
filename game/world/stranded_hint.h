#pragma once
// Says so when a stage can no longer be won: after the player's last touch the water has come to rest
// and the stage is neither cleared nor failed.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw {
class Object;
}

namespace dw::game {

/// Watches the current stage from the player's first touch on it: once every drop has moved slower than
/// `restSpeed`, the boat along the stage too, and no kinematic bar or container has moved or turned faster
/// (rad/s), for `restSeconds` on end (drops that fell out below the view do not count), with the boat
/// neither in its clear point nor failed, the restart button pulses and `hintLine` shows, until a touch on
/// the stage, a restart or any other stage switched on takes it away. Nothing of the stage's own flow
/// changes.
class StrandedHint : public dw::Component {
 public:
  dw::Ref<dw::Object> restartButton;
  dw::Ref<dw::Object> hintLine;
  float restSeconds = 2.5f;  ///< seconds of stillness before the hint
  float restSpeed = 0.15f;   ///< world units a second under which a body counts as still

  /// True while the hint shows.
  bool showing() const { return showing_; }

  static void describe(dw::TypeBuilder<StrandedHint>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

 private:
  void stageSwitched();
  void show(bool on);
  bool stageAtRest(dw::Object& stage) const;

  bool armed_ = false;      // the player has touched the stage since it was switched on
  double still_ = 0;        // seconds the stage has been still on end
  bool showing_ = false;
  dw::TweenHandle pulse_;
};

}  // namespace dw::game
