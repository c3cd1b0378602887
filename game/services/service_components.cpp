/*
 * Ties the type names used by scene files to the component classes; renaming a class must leave
 * these strings as they are.
 */
#include "game/services/service_components.h"

#include "engine/scenefile/type_builder.h"
#include "game/services/facebook_manager.h"
#include "game/services/push_manager.h"
#include "game/services/retention.h"

namespace dw::game {

void registerServiceComponents(dw::ComponentRegistry& types) {
  dw::registerComponent<Retention>(types, "Retention");
  dw::registerComponent<FacebookManager>(types, "FacebookManager");
  dw::registerComponent<PushManager>(types, "PushManager");
}

}  // namespace dw::game
