#include "game/services/ad_water.h"

#include "engine/runtime/engine.h"

AdWater& AdWater::of(dw::Engine& engine) { return engine.extensions().get<AdWater>(); }
