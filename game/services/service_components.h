#pragma once
// The game-wide service components, registered for scene files.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Registers Retention, FacebookManager and PushManager with the component registry; call once per engine at start-up.
void registerServiceComponents(dw::ComponentRegistry& types);

}  // namespace dw::game
