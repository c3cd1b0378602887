#pragma once
// The game flow's components, registered for scene files.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Registers StageManager, GameManager, UIManager, the advertisement components and TutoObjTween, ClearUITween and the publisher's components; call once per engine at start-up.
void registerFlowComponents(dw::ComponentRegistry& types);

}  // namespace dw::game
