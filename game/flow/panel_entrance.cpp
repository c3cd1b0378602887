/*
 * Brings an element in with a delayed tween, on its scale or on its graphic's alpha as `fade`
 * chooses. The colour has to be remembered at creation, before the first hide makes the graphic
 * transparent. Enabling starts from the hidden state and disabling returns to it.
 */
#include "game/flow/panel_entrance.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"

namespace dw::game {

void PanelEntrance::describe(dw::TypeBuilder<PanelEntrance>& t) {
  t.field("delay", &PanelEntrance::delay);
  t.field("seconds", &PanelEntrance::seconds);
  t.field("fade", &PanelEntrance::fade);
}

void PanelEntrance::onCreated() {
  if (const auto* g = object().getComponent<dw::ui::Graphic>()) shown_ = g->color;
}

void PanelEntrance::hide() {
  // A tween still waiting or running would go on writing the scale or colour over the hidden
  // state, so it ends first.
  tween_.kill();
  if (fade) {
    if (auto* g = object().getComponent<dw::ui::Graphic>()) g->color = {shown_.r, shown_.g, shown_.b, 0};
  } else {
    object().transform().setLocalScale(dw::Vec3(0));
  }
}

void PanelEntrance::onEnabled() {
  hide();
  dw::TweenSystem& tw = dw::tweens(engine());
  if (fade) {
    if (auto* g = object().getComponent<dw::ui::Graphic>()) tween_ = tw.tint(*g, shown_, seconds).delay(delay);
  } else {
    // With the default values the object stays at scale 0 for 1 s and settles at full size after
    // 1.3 s.
    tween_ = tw.scaleLocal(object(), 1.0f, seconds).ease(dw::Ease::OutBack).delay(delay);
  }
}

void PanelEntrance::onDisabled() { hide(); }

}  // namespace dw::game
