/*
 * Finds the engine's AdWater, making it on the first call.
 */
#include "game/services/ad_water.h"

#include "engine/runtime/engine.h"

namespace dw::game {

AdWater& AdWater::of(dw::Engine& engine) { return engine.extensions().get<AdWater>(); }

}  // namespace dw::game
