#include "game/world/world_components.h"

#include "engine/scenefile/type_builder.h"
#include "game/world/camera_move_test.h"
#include "game/world/camera_stage_set.h"
#include "game/world/water_physics_control.h"

void registerWorldComponents() {
  dw::registerComponent<WaterPhysicsControl>("WaterPhysicsControl");
  dw::registerComponent<CameraStageSet>("CameraStageSet");
  dw::registerComponent<CameraMoveTest>("CameraMoveTest");
}
