#include "game/flow/in_game_scaler.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"

namespace dw::game {

namespace {

constexpr float tallRatio = 0.5f;  // width / height below which a screen is tall

}  // namespace

void InGameScaler::describe(dw::TypeBuilder<InGameScaler>& t) { t.field("iPhoneXScale", &InGameScaler::iPhoneXScale); }

bool InGameScaler::isTall(const dw::Vec2& screen) { return screen.y > 0 && screen.x / screen.y < tallRatio; }

void InGameScaler::onCreated() {
  // Without an interface there is no screen to fit; the interface's own default (540 x 960) is not tall.
  const dw::ui::Interface* ui = dw::ui::Interface::find(engine());
  if (!ui || !isTall(ui->screenSize())) return;
  object().transform().setLocalScale({iPhoneXScale, iPhoneXScale, 1});
  // The interface lays its trees out by their root's scale factor, not by the transform.
  if (auto* root = object().getComponent<dw::ui::InterfaceRoot>()) root->scaleFactor = iPhoneXScale;
}

}  // namespace dw::game
