/*
 * Starts one endless tween at each enable and kills it at disable, so runs do not pile up across
 * restarts.
 */
#include "game/pieces/stage_bar_move.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"

namespace dw::game {

void StageBarMove::describe(dw::TypeBuilder<StageBarMove>& t) { t.field("delayValue", &StageBarMove::delayValue); }

void StageBarMove::onEnabled() {
  // The goal is the whole point (15, 0, 0), so y and z slide to 0 along with x.
  temp = dw::tweens(engine())
             .moveWorld(object(), {goalX, 0.0f, 0.0f}, runSeconds)
             .ease(dw::Ease::Linear)
             .loops(dw::TweenHandle::endless, dw::Loop::Restart)
             .delay(delayValue);
}

void StageBarMove::onDisabled() { temp.kill(); }

}  // namespace dw::game
