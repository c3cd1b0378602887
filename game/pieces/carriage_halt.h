#pragma once
// A water switch's carriage that halts where the switch is opened: the switch's water hangs under the
// carriage, and drops under a moving parent would be carried along with it instead of falling free.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// On the carriage, beside its BarTweens. A restart (the stage off and on) sets it going again.
class CarriageHalt : public dw::Component {
 public:
  /// The water the carriage's switch shows when opened; set in the prefab.
  dw::Ref<dw::Object> water;

  static void describe(dw::TypeBuilder<CarriageHalt>& t);

 protected:
  void onEnabled() override;
  void onFrame() override;

 private:
  bool halted_ = false;  // the carriage's motion was stopped since the last enable
};

}  // namespace dw::game
