#include "app/pictured_frames.h"

#include "engine/app/script_player.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"

namespace dw {

namespace {
// Frames drawn before a pictured one, so the stamps and caches it draws from are what they would be.
constexpr double framesBefore = 2;
}  // namespace

void drawOnlyPicturedFrames(Engine& engine, RenderSystem& render, const ScriptPlayer& player) {
  render.drawEveryFrame = false;
  engine.addSystem(FramePhase::Input, [&engine, &render, &player] {
    const double now = engine.clock().time();
    const double frame = 1.0 / engine.clock().targetFrameRate();
    bool draw = false;
    // A screenshot is taken in the first frame at or after its time: that frame and the ones just before.
    for (const ScriptAction& a : player.actions())
      if (a.kind == ScriptAction::Kind::Screenshot && now > a.at - (framesBefore + 0.5) * frame &&
          now < a.at + 1.5 * frame)
        draw = true;
    render.drawEveryFrame = draw;
  });
}

}  // namespace dw
