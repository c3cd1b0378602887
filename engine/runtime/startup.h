#pragma once
// Code that runs once per start of an engine, before its first scene.

#include <functional>

namespace dw {

class Engine;

/// A start-up hook: given the engine before any scene is loaded.
using StartupHook = std::function<void(Engine&)>;

/// Registers a hook of `engine`. Hooks run in the order registered; register them before runStartupHooks.
void addStartupHook(Engine& engine, StartupHook hook);

/// Runs every hook registered with `engine` once; later calls do nothing. The program calls it before its
/// first scene. Another engine's hooks are its own.
void runStartupHooks(Engine& engine);

}  // namespace dw
