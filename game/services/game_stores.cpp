/*
 * Returns the engine's GameStores, made on the first request.
 */
#include "game/services/game_stores.h"

#include "engine/runtime/engine.h"

namespace dw::game {

GameStores& GameStores::of(dw::Engine& engine) { return engine.extensions().get<GameStores>(); }

}  // namespace dw::game
