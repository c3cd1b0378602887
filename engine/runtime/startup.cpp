/*
 * Keeps each engine's start-up hooks among its extensions and runs them in order, once.
 */
#include "engine/runtime/startup.h"

#include <vector>

#include "engine/runtime/engine.h"

namespace dw {
namespace {

// The hooks of one engine, among its services.
struct StartupHooks : Extension {
  std::vector<StartupHook> list;
  bool ran = false;
};

}  // namespace

void addStartupHook(Engine& engine, StartupHook hook) {
  engine.extensions().get<StartupHooks>().list.push_back(std::move(hook));
}

void runStartupHooks(Engine& engine) {
  StartupHooks& h = engine.extensions().get<StartupHooks>();
  if (h.ran) return;
  // Set before the loop, so a hook that calls runStartupHooks again returns at once instead of
  // running the list a second time.
  h.ran = true;
  for (std::size_t i = 0; i < h.list.size(); ++i) h.list[i](engine);
}

}  // namespace dw
