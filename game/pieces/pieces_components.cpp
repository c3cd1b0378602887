/*
 * Ties the component classes of the movable pieces and the touch input to the names scene files
 * use for them. The strings are part of the stage data: changing one breaks the stages that still
 * carry the old name.
 */
#include "game/pieces/pieces_components.h"

#include "engine/scenefile/type_builder.h"
#include "game/pieces/bar_tweens.h"
#include "game/pieces/carriage_halt.h"
#include "game/pieces/hinge_controller.h"
#include "game/pieces/line_test.h"
#include "game/pieces/pin_move.h"
#include "game/pieces/rotate_bar_test.h"
#include "game/pieces/spark_effect_test.h"
#include "game/pieces/stage_bar_move.h"
#include "game/pieces/touch_manager.h"

namespace dw::game {

void registerPiecesComponents(dw::ComponentRegistry& types) {
  dw::registerComponent<TouchManager>(types, "TouchManager");
  dw::registerComponent<RotateBarTest>(types, "RotateBarTest");
  // PinMove declares no describe function; it looks its parts up at each enable instead of taking
  // them from the stage.
  dw::registerComponent<PinMove>(types, "PinMove");
  dw::registerComponent<BarTweens>(types, "BarTweens");
  dw::registerComponent<StageBarMove>(types, "StageBarMove");
  dw::registerComponent<SparkEffectTest>(types, "SparkEffectTest");
  dw::registerComponent<HingeController>(types, "HingeController");
  dw::registerComponent<LineTest>(types, "LineTest");
  dw::registerComponent<CarriageHalt>(types, "CarriageHalt");
}

}  // namespace dw::game
