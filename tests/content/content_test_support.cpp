#include "tests/content/content_test_support.h"

#include <cstdlib>

#include "game/world/world_components.h"

using namespace dw::game;

namespace content_test {

void registerEverything(dw::ComponentRegistry& types) {
  // Nobody listens to a test: no sound card is probed.
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  registerGameComponents(types);
}

}  // namespace content_test
