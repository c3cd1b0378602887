/*
 * Slides a pin out of the stage when pulled and makes it solid again at a restart. Enabling works
 * as a refresh: onEnabled finds the parts, switches the component off and then puts PinReset on
 * the stage's Reset. The touch input enables the component at a pick and starts ZMoveDelay at the
 * release, so the pull runs on a component that is already off.
 */
#include "game/pieces/pin_move.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/extensions.h"
#include "engine/scene/object.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "platform/haptics/haptics.h"

namespace dw::game {

namespace {
// The pins' pitches of one engine, seeded as it starts, so a headless run of the same script hears the
// same pitches.
struct PitchRandom : dw::Extension {
  std::mt19937 random{1};
};

std::mt19937& pitchRandom(dw::Engine& engine) { return engine.extensions().get<PitchRandom>().random; }

template <class T>
dw::Ref<T> refTo(T* c) {
  // A null part becomes an empty reference, which later code skips. The template keyword is needed
  // because the type of c depends on T.
  return c ? c->template ref<T>() : dw::Ref<T>();
}
}  // namespace

// The stage's Reset holds a listener on this object, so it has to be taken out before the object
// is gone.
PinMove::~PinMove() {
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &PinMove::PinReset);
}

void PinMove::onEnabled() {
  dw::Object& pin = object();
  boxCol = refTo(pin.getComponent<dw::BoxCollider>());
  bodyCol = refTo(pin.child(2) ? pin.child(2)->getComponent<dw::BoxCollider>() : nullptr);
  headCol = refTo(pin.child(1) ? pin.child(1)->getComponent<dw::SphereCollider>() : nullptr);
  pinSound = refTo(pin.getComponent<dw::AudioSource>());
  reportMissingParts();
  // Off at rest: the disabled handler takes PinReset out, so the add below leaves exactly one.
  setEnabled(false);
  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &PinMove::PinReset);
    // Stored after the switch-off above, because onDisabled empties it.
    stages_ = stages->ref<StageManager>();
  }
}

void PinMove::onDisabled() {
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &PinMove::PinReset);
  stages_ = {};
}

dw::Routine PinMove::ZMoveDelay() {
  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->isFlag) {
    if (dw::AudioSource* sound = pinSound.get()) {
      // The distribution excludes its upper bound; moving that bound to the next float above
      // maxPitch lets maxPitch itself come up.
      std::uniform_real_distribution<float> pitch(minPitch, std::nextafter(maxPitch, std::numeric_limits<float>::max()));
      sound->pitch = pitch(pitchRandom(engine()));
      sound->play();
    }
  }
  // Here 0 means on, the opposite sense to isFlag.
  if (ui && ui->VibratOnOff == 0) dw::platform::Haptics::of(engine()).impact(dw::platform::HapticImpact::Medium);
  // Off before the first step: the pin can neither be picked again nor hold anything while it slides.
  setColliders(false);
  nlohmann::json pulled;
  pulled["what"] = "pulled";
  pulled["object"] = object().name();
  dw::Trace::of(engine()).record("pin", pulled);
  dw::Transform& tr = object().transform();
  // The first step is taken at once and a wait follows each. The whole pull covers 100 * 0.75 = 75
  // units and lasts at least about a second; at 60 frames a second and one step a frame it takes
  // about 1.7.
  for (int i = 0; i < pullSteps; ++i) {
    tr.setLocalPosition(tr.localPosition() + dw::Vec3(pullStep, 0.0f, 0.0f));
    co_await dw::waitSeconds(pullStepSeconds);
  }
  setEnabled(false);
}

void PinMove::PinReset() {
  // Stopped first, so a pull waiting between steps cannot move the pin on once its colliders are
  // back.
  stopAllRoutines();
  if (enabled()) setEnabled(false);
  setColliders(true);
}

void PinMove::setColliders(bool on) {
  if (dw::BoxCollider* c = boxCol.get()) c->setEnabled(on);
  if (dw::BoxCollider* c = bodyCol.get()) c->setEnabled(on);
  if (dw::SphereCollider* c = headCol.get()) c->setEnabled(on);
}

void PinMove::reportMissingParts() {
  if (reportedParts_) return;
  std::string missing;
  if (!boxCol) missing += " its box collider,";
  if (!headCol) missing += " a sphere collider on child 1 (head),";
  if (!bodyCol) missing += " a box collider on child 2 (body),";
  if (!pinSound) missing += " its audio source,";
  if (missing.empty()) return;
  reportedParts_ = true;
  // Drops the last comma: a pin lacking just its sound ends in "missing its audio source".
  missing.pop_back();
  log().write("PinMove on \"" + object().name() + "\": missing" + missing);
}

}  // namespace dw::game
