/*
 * Registers component types with a registry, each under a text name. registerGameComponents gives
 * the full set: it runs the engine's five groups, then the game's four, the last being
 * registerWorldComponents. Only the type and its name are given here; the fields and handlers are
 * listed by the component itself, as WaterFallManager does in describe.
 */
#include "game/world/world_components.h"

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/interface_components.h"
#include "game/flow/flow_components.h"
#include "game/pieces/pieces_components.h"
#include "game/services/service_components.h"
#include "game/world/camera_move_test.h"
#include "game/world/camera_stage_set.h"
#include "game/world/stranded_hint.h"
#include "game/world/fire_ball.h"
#include "game/world/human_down.h"
#include "game/world/ice_water.h"
#include "game/world/save_ice_water.h"
#include "game/world/save_position.h"
#include "game/world/save_water_position.h"
#include "game/world/semi_stage_water.h"
#include "game/world/spout_pour.h"
#include "game/world/ver_test.h"
#include "game/world/water_fall_manager.h"
#include "game/world/water_fill.h"
#include "game/world/water_physics_control.h"
#include "game/world/water_splash.h"
#include "game/world/waterwheel.h"

namespace dw::game {

// The string is the name scene files use, so changing one breaks the files that still say the old
// name, while the C++ class can be renamed alone. A new world component needs its header included
// above and a line here.
void registerWorldComponents(dw::ComponentRegistry& types) {
  dw::registerComponent<WaterFill>(types, "WaterFill");
  dw::registerComponent<WaterPhysicsControl>(types, "WaterPhysicsControl");
  dw::registerComponent<SpoutPour>(types, "SpoutPour");
  dw::registerComponent<WaterSplash>(types, "WaterSplash");
  dw::registerComponent<CameraStageSet>(types, "CameraStageSet");
  dw::registerComponent<StrandedHint>(types, "StrandedHint");
  dw::registerComponent<CameraMoveTest>(types, "CameraMoveTest");
  dw::registerComponent<WaterFallManager>(types, "WaterFallManager");
  dw::registerComponent<Waterwheel>(types, "Waterwheel");
  dw::registerComponent<SemiStageWater>(types, "SemiStageWater");
  dw::registerComponent<ICEWater>(types, "ICEWater");
  dw::registerComponent<FireBall>(types, "FireBall");
  dw::registerComponent<HumanDown>(types, "HumanDown");
  dw::registerComponent<SavePosition>(types, "SavePosition");
  dw::registerComponent<SaveWaterPosition>(types, "SaveWaterPosition");
  dw::registerComponent<SaveIceWater>(types, "SaveIceWater");
  dw::registerComponent<VerTest>(types, "VerTest");
}

// Already includes the world group, so a caller of this must not also call registerWorldComponents
// on the same registry.
void registerGameComponents(dw::ComponentRegistry& types) {
  dw::registerCameraComponents(types);
  dw::registerAudioComponents(types);
  dw::registerRenderComponents(types);
  dw::registerPhysicsComponents(types);
  dw::registerInterfaceComponents(types);
  registerServiceComponents(types);
  registerFlowComponents(types);
  registerPiecesComponents(types);
  registerWorldComponents(types);
}

}  // namespace dw::game
