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

void registerPiecesComponents() {
  dw::registerComponent<TouchManager>("TouchManager");
  dw::registerComponent<RotateBarTest>("RotateBarTest");
  dw::registerComponent<PinMove>("PinMove");
  dw::registerComponent<BarTweens>("BarTweens");
  dw::registerComponent<StageBarMove>("StageBarMove");
  dw::registerComponent<SparkEffectTest>("SparkEffectTest");
  dw::registerComponent<HingeController>("HingeController");
  dw::registerComponent<LineTest>("LineTest");
  dw::registerComponent<CarriageHalt>("CarriageHalt");
}
