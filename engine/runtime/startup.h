#pragma once
// Code that runs once per start of the program, before the first scene.

#include <functional>

namespace dw {

class Engine;

/// A start-up hook: given the engine before any scene is loaded.
using StartupHook = std::function<void(Engine&)>;

/// Registers a hook. Hooks run in the order registered; register them before runStartupHooks.
void addStartupHook(StartupHook hook);

/// Runs every registered hook once; later calls do nothing. The program calls it before its first scene.
void runStartupHooks(Engine& engine);

}  // namespace dw
