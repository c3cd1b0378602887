/*
 * Turns the cause stored in StageManager into the fail screen's wording each time the component is
 * enabled, by copying one of three scene-supplied lines into the Text on the same object.
 */
#include "game/flow/fail_tip.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/stage_manager.h"

namespace dw::game {

void FailTip::describe(dw::TypeBuilder<FailTip>& t) {
  t.field("fireText", &FailTip::fireText);
  t.field("rocksText", &FailTip::rocksText);
  t.field("lineText", &FailTip::lineText);
}

void FailTip::onEnabled() {
  const StageManager* stages = StageManager::instance(engine());
  auto* text = object().getComponent<dw::ui::Text>();
  if (!stages || !text) return;
  // Switching a stage on resets the cause to None, so it has to be set after that and before this
  // object is enabled.
  switch (stages->failCause) {
    case FailCause::FireBall: text->text = fireText; break;
    case FailCause::Rocks: text->text = rocksText; break;
    case FailCause::FailLine: text->text = lineText; break;
    case FailCause::None: break;
  }
}

}  // namespace dw::game
