#include "game/world/stranded_hint.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/input/pointer.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/interface.h"
#include "game/flow/stage_manager.h"
#include "game/world/ver_test.h"
#include "platform/overlay/screen_overlays.h"

namespace dw::game {

namespace {

constexpr float pulseScale = 1.15f;
constexpr float pulseSeconds = 0.45f;
constexpr float belowView = 3.0f;  // world units

}  // namespace

void StrandedHint::describe(dw::TypeBuilder<StrandedHint>& t) {
  t.field("restartButton", &StrandedHint::restartButton);
  t.field("hintLine", &StrandedHint::hintLine);
  t.field("restSeconds", &StrandedHint::restSeconds);
  t.field("restSpeed", &StrandedHint::restSpeed);
}

void StrandedHint::onEnabled() {
  if (StageManager* stages = StageManager::instance(engine())) stages->Reset.add(this, &StrandedHint::stageSwitched);
}

void StrandedHint::onDisabled() {
  if (StageManager* stages = StageManager::instance(engine())) stages->Reset.remove(this, &StrandedHint::stageSwitched);
  stageSwitched();
}

void StrandedHint::stageSwitched() {
  armed_ = false;
  still_ = 0;
  show(false);
}

void StrandedHint::show(bool on) {
  if (hintLine) hintLine->setActive(on);
  if (on == showing_) return;
  showing_ = on;
  pulse_.kill();
  if (!restartButton) return;
  restartButton->transform().setLocalScale(dw::Vec3(1));
  if (on)
    pulse_ = dw::tweens(engine())
                 .scaleLocal(*restartButton, pulseScale, pulseSeconds)
                 .ease(dw::Ease::InOutSine)
                 .loops(dw::TweenHandle::endless, dw::Loop::Yoyo);
}

bool StrandedHint::stageAtRest(dw::Object& stage) const {
  // Water that fell out of the stage falls for ever: below the view by more than this, it no longer counts.
  float lowest = -1e9f;
  if (const dw::Camera* cam = dw::Camera::main(scene())) {
    const dw::Vec3 at = cam->object().transform().position();
    lowest = at.y - std::abs(at.z) * std::tan(glm::radians(cam->fieldOfView) * 0.5f) - belowView;
  }
  for (const dw::RigidBody* body : stage.getComponentsInChildren<dw::RigidBody>()) {
    if (!body->isLive()) continue;
    const dw::Object& o = body->object();
    if (body->isKinematic()) {
      // A bar or container still on its way (a bridge sliding out, a rotor turning) may yet free the
      // boat: the player is waiting for it, not stuck.
      if (glm::length(body->velocity()) > restSpeed || glm::length(body->angularVelocity()) > restSpeed)
        return false;
      continue;
    }
    if (o.transform().position().y < lowest) continue;
    const bool boat = o.getComponent<VerTest>() != nullptr;
    if (!o.compareTag("Water") && !o.compareTag("IceWater") && !boat) continue;
    // The boat's rocking tilts its hull, and the floor lifts and drops it by a few centimetres each swing:
    // only its way along the stage tells a boat that goes somewhere from one that rocks in place.
    const dw::Vec3 v = body->velocity();
    if ((boat ? std::abs(v.x) : glm::length(v)) > restSpeed) return false;
  }
  return true;
}

void StrandedHint::onFrame() {
  StageManager* stages = StageManager::instance(engine());
  dw::Object* stage = stages ? stages->currentStage() : nullptr;
  if (!stage || !stage->activeInScene()) return show(false);

  const dw::Pointer& pointer = dw::Pointer::of(engine());
  const dw::ui::Interface* ui = dw::ui::Interface::find(engine());
  const bool overlay = dw::platform::ScreenOverlays::of(engine()).pointerBlocked();
  if (pointer.wentDown() && !overlay && !(ui && ui->pointerOverInterface())) {
    armed_ = true;
    still_ = 0;
    show(false);
    return;
  }
  const VerTest* boat = stage->getComponentInChildren<VerTest>();
  const bool decided = stages->failCause != FailCause::None || (boat && (boat->isStart || boat->isClear));
  if (!armed_ || decided) {
    still_ = 0;
    return show(false);
  }
  // Once shown it stays until the player acts: a bar that moves by itself now and then would otherwise
  // make it blink on and off for as long as the boat stays stranded.
  if (showing_) return show(true);
  still_ = stageAtRest(*stage) ? still_ + engine().clock().deltaTime() : 0.0;
  show(still_ >= restSeconds);
}

}  // namespace dw::game
