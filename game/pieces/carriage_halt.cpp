/*
 * Checks the water each frame and, the first time after an enable that it is switched on, stops
 * the BarTweens on the same object.
 */
#include "game/pieces/carriage_halt.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/pieces/bar_tweens.h"

namespace dw::game {

void CarriageHalt::describe(dw::TypeBuilder<CarriageHalt>& t) { t.field("water", &CarriageHalt::water); }

void CarriageHalt::onEnabled() { halted_ = false; }

void CarriageHalt::onFrame() {
  if (halted_) return;
  const dw::Object* w = water.get();
  if (!w || !w->activeSelf()) return;
  // Set even when no BarTweens is found, so the lookup happens once per enable.
  halted_ = true;
  if (BarTweens* motion = object().getComponent<BarTweens>()) motion->StopMotion();
}

}  // namespace dw::game
