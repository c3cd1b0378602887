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

void registerWorldComponents() {
  dw::registerComponent<WaterFill>("WaterFill");
  dw::registerComponent<WaterPhysicsControl>("WaterPhysicsControl");
  dw::registerComponent<SpoutPour>("SpoutPour");
  dw::registerComponent<WaterSplash>("WaterSplash");
  dw::registerComponent<CameraStageSet>("CameraStageSet");
  dw::registerComponent<StrandedHint>("StrandedHint");
  dw::registerComponent<CameraMoveTest>("CameraMoveTest");
  dw::registerComponent<WaterFallManager>("WaterFallManager");
  dw::registerComponent<Waterwheel>("Waterwheel");
  dw::registerComponent<SemiStageWater>("SemiStageWater");
  dw::registerComponent<ICEWater>("ICEWater");
  dw::registerComponent<FireBall>("FireBall");
  dw::registerComponent<HumanDown>("HumanDown");
  dw::registerComponent<SavePosition>("SavePosition");
  dw::registerComponent<SaveWaterPosition>("SaveWaterPosition");
  dw::registerComponent<SaveIceWater>("SaveIceWater");
  dw::registerComponent<VerTest>("VerTest");
}

void registerGameComponents() {
  dw::registerCameraComponents();
  dw::registerAudioComponents();
  dw::registerRenderComponents();
  dw::registerPhysicsComponents();
  dw::registerInterfaceComponents();
  registerServiceComponents();
  registerFlowComponents();
  registerPiecesComponents();
  registerWorldComponents();
}
