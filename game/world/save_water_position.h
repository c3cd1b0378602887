#pragma once
// On a group of drops or fire balls: at every restart the members that play used up come back, and a group
// that starts hidden (the water behind a water switch) is hidden again.

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Works as the stage is switched off, so the members are back before the stage is switched on again.
class SaveWaterPosition : public dw::Component {
 public:
  /// The group hides itself after bringing its members back, so it starts hidden after every restart.
  bool activeOff = false;

  /// Re-activates every inactive child, then hides the group if `activeOff`; runs whenever disabled.
  void ResetStage();

  static void describe(dw::TypeBuilder<SaveWaterPosition>& t);

 protected:
  void onDisabled() override;
};

}  // namespace dw::game
