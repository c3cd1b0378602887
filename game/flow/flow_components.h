#pragma once
// The game flow's components, registered for scene files.

/// Registers StageManager, GameManager, UIManager, the advertisement components and TutoObjTween, ClearUITween and the publisher's components; call once at start-up.
void registerFlowComponents();
