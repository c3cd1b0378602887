/*
 * Keeps the layers above the game in one list sorted by depth. Drawing walks it forwards and press
 * routing walks it backwards, so the layer painted last is the first one offered a press. Routing
 * runs as a step of the Input phase and captures the pointer whenever a layer owns it.
 */
#include "platform/overlay/screen_overlays.h"

#include <algorithm>

#include "engine/input/pointer.h"
#include "engine/runtime/engine.h"

namespace dw::platform {

ScreenOverlays& ScreenOverlays::of(Engine& engine) { return engine.extensions().get<ScreenOverlays>(engine); }

// Asking for the pointer first puts its latch ahead of our step in the Input phase.
ScreenOverlays::ScreenOverlays(Engine& engine) : pointer_(Pointer::of(engine)) {
  engine.addSystem(FramePhase::Input, [this] { routePointer(); });
}

ScreenOverlays::~ScreenOverlays() = default;

void ScreenOverlays::add(OverlayLayer& layer, OverlayDepth depth) {
  // Finds the first entry that is strictly deeper, so equal depths keep their order of adding:
  // with depths 10 and 20 present, another 10 goes in at index 1, between them.
  auto at = std::upper_bound(layers_.begin(), layers_.end(), depth,
                             [](OverlayDepth d, const Entry& e) { return d < e.depth; });
  layers_.insert(at, Entry{&layer, depth});
}

void ScreenOverlays::remove(OverlayLayer& layer) {
  std::erase_if(layers_, [&](const Entry& e) { return e.layer == &layer; });
}

bool ScreenOverlays::pointerBlocked() const {
  return std::any_of(layers_.begin(), layers_.end(),
                     [](const Entry& e) { return e.layer->onScreen() && e.layer->takesAllPresses(); });
}

bool ScreenOverlays::anyOnScreen() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const Entry& e) { return e.layer->onScreen(); });
}

void ScreenOverlays::draw(OverlayCanvas& canvas) const {
  for (const Entry& e : layers_)
    if (e.layer->onScreen()) e.layer->draw(canvas, screen_);
}

void ScreenOverlays::routePointer() {
  const bool blocked = pointerBlocked();
  bool taken = false;
  if (pointer_.wentDown()) {
    const Vec2 at = pointer_.position();
    // A copy: a press may close its layer, and the owner may take it out.
    const std::vector<Entry> topDown(layers_.rbegin(), layers_.rend());
    for (const Entry& e : topDown) {
      if (!e.layer->onScreen()) continue;
      if (e.layer->takesAllPresses() || e.layer->hit(at, screen_)) {
        e.layer->press(at, screen_);
        taken = true;
        break;
      }
    }
  }
  // A layer that takes all presses captures on every frame, even when nothing went down; any other
  // layer captures here only on the frame its press lands.
  if (blocked || taken) pointer_.capture();
}

}  // namespace dw::platform
