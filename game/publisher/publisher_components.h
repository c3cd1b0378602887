#pragma once
// The publisher's components, registered for scene files.

namespace Quorvane {

/// Registers CPButton; call once at start-up (calling again does nothing).
void registerPublisherComponents();

}  // namespace Quorvane
