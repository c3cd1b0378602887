/*
 * Registers the button's class under the name "CPButton" for use in scene files.
 */
#include "game/publisher/publisher_components.h"

#include "engine/scenefile/type_builder.h"
#include "game/publisher/cp_button.h"

namespace Quorvane {

void registerPublisherComponents(dw::ComponentRegistry& types) { dw::registerComponent<CPButton>(types, "CPButton"); }

}  // namespace Quorvane
