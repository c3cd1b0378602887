#include "tests/content/content_test_support.h"

#include <cstdlib>

#include "game/world/world_components.h"

namespace content_test {

void registerEverything() {
  static const bool once = [] {
    // Nobody listens to a test: no sound card is probed.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    registerGameComponents();
    return true;
  }();
  (void)once;
}

}  // namespace content_test
