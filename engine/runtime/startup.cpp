#include "engine/runtime/startup.h"

#include <vector>

namespace dw {
namespace {

struct Hooks {
  std::vector<StartupHook> list;
  bool ran = false;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

void addStartupHook(StartupHook hook) { hooks().list.push_back(std::move(hook)); }

void runStartupHooks(Engine& engine) {
  Hooks& h = hooks();
  if (h.ran) return;
  h.ran = true;
  for (std::size_t i = 0; i < h.list.size(); ++i) h.list[i](engine);
}

}  // namespace dw
