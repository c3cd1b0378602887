#include "tests/content/content_test_support.h"

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/interface_components.h"
#include "game/flow/flow_components.h"
#include "game/pieces/pieces_components.h"
#include "game/services/service_components.h"
#include "game/world/world_components.h"

namespace content_test {

void registerEverything() {
  static const bool once = [] {
    // Nobody listens to a test: no sound card is probed.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    dw::registerCameraComponents();
    dw::registerAudioComponents();
    dw::registerRenderComponents();
    dw::registerPhysicsComponents();
    dw::registerInterfaceComponents();
    registerServiceComponents();
    registerFlowComponents();
    registerPiecesComponents();
    registerWorldComponents();
    return true;
  }();
  (void)once;
}

}  // namespace content_test
