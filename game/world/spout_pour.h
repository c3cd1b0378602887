#pragma once
// On the hidden water of a water switch: when the switch shows it, the water leaves the spout as a stream,
// row after row, instead of appearing below the switch as a rectangle that then falls.

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Goes after WaterFill and WaterPhysicsControl on the water body; the body's origin is the spout and its
/// +y points out of it (the switch turns the body upside down). The drops wait hidden and leave in turn.
class SpoutPour : public dw::Component {
 public:
  /// The speed the drops leave the spout at, m/s along the body's rows; a row leaves every 0.505 / speed s.
  float speed = 8.0f;
  /// Drops side by side in the stream (a diameter apart): its width at the spout.
  int columns = 3;

  static void describe(dw::TypeBuilder<SpoutPour>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  dw::Routine Pour();
};

}  // namespace dw::game
