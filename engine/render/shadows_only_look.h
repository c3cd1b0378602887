#pragma once
// A scene's switch into the shadows-only look of the world (a debug look; see docs/drawing.md).

#include "engine/render/render_system.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

/// While live, the render system draws the world in its shadows-only look (RenderSystem::shadowsOnly);
/// when it stops being live, the normal look is back. One at a time: the last to change decides.
/// Does nothing without a render system (headless tools without a display).
class ShadowsOnlyLook : public Component {
 public:
  static void describe(TypeBuilder<ShadowsOnlyLook>&) {}

 protected:
  void onEnabled() override { set(true); }
  void onDisabled() override { set(false); }

 private:
  void set(bool on) {
    if (RenderSystem* render = RenderSystem::find(engine())) render->shadowsOnly = on;
  }
};

}  // namespace dw
