#pragma once
// The game-wide service components, registered for scene files.

/// Registers Retention, FacebookManager and PushManager with the component registry; call once at start-up.
void registerServiceComponents();
