#pragma once
// The publisher's components, registered for scene files.

#include "engine/scenefile/type_builder_fwd.h"

namespace Quorvane {

/// Registers CPButton; call once per engine at start-up (calling again does nothing).
void registerPublisherComponents(dw::ComponentRegistry& types);

}  // namespace Quorvane
