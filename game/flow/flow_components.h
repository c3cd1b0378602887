#pragma once
// The game flow's components, registered for scene files.

/// Registers StageManager, GameManager, UIManager, AdsManager and TutoObjTween; call once at start-up.
void registerFlowComponents();
