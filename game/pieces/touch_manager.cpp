/*
 * Turns a pointer gesture into an action on a piece. A press casts a ray from the main camera, and
 * the tag of the object it meets decides: open a water switch, hand a bar to its carrier, or pick
 * a pin. Switches and carriers are finished at the press, while a pin is dragged by its handle and
 * may be pulled at the release. hit and dragHandlePos carry the gesture from frame to frame and
 * are put back at each press and release.
 */
#include "game/pieces/touch_manager.h"

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/physics/raycast.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/interface.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/pin_move.h"
#include "game/pieces/rotate_bar_test.h"

namespace dw::game {

namespace {
std::string quoted(const dw::Object& o) { return "\"" + o.name() + "\""; }
}  // namespace

TouchManager::~TouchManager() {
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &TouchManager::StopLeverTurn);
}

void TouchManager::onCreated() { pointerId = 0; }

void TouchManager::onFirstFrame() {
  forceInstance();
  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &TouchManager::StopLeverTurn);
    stages_ = stages->ref<StageManager>();
  }
  if (dw::AudioSource* source = object().getComponent<dw::AudioSource>()) audioSource = source->ref<dw::AudioSource>();
}

// A turn still running at a restart would go on rotating the lever towards open.
void TouchManager::StopLeverTurn() { tem.kill(); }

void TouchManager::onFrame() {
  const dw::Pointer& pointer = dw::Pointer::of(engine());
  const dw::Vec2 at = pointer.position();
  // Press is handled before release, so a tap that begins and ends within one frame still picks
  // its pin and then pulls it.
  if (pointer.wentDown()) press(at);
  if (pointer.held()) dragPin(at);
  if (pointer.wentUp()) release(at);
}

void TouchManager::press(const dw::Vec2& at) {
  // Every press starts a gesture of its own: one whose release never reached us (an overlay took the
  // pointer) must not leave its pin dragging under the next press.
  hit = tempHit;
  dragHandlePos = {};

  dw::ui::Interface& ui = dw::ui::Interface::of(engine());
  // Leaves after the gesture was cleared above, so dragging and releasing over the interface move
  // no pin.
  if (ui.pointerOverInterface()) return;
  dw::Camera* camera = dw::Camera::main(scene());
  if (!camera) {
    if (!reportedNoCamera_) log().write("TouchManager: no main camera to cast touches from");
    reportedNoCamera_ = true;
    return;
  }
  const dw::Ray ray = camera->screenPointToRay(at, ui.screenSize());
  const auto found = dw::raycast(scene(), ray.origin, ray.direction, rayDistance);
  if (!found) return;
  // Collider and object are kept as references and checked again at each use, since the piece may
  // be gone before the gesture ends.
  hit.collider = found->collider->ref<dw::Collider>();
  hit.object = found->object->ref();

  dw::Object& piece = *found->object;
  if (piece.compareTag("WaterOn")) {
    openWaterSwitch(piece);
  } else if (piece.compareTag("RotateBar")) {
    takeBar(piece);
  } else if (piece.compareTag("Pin")) {
    pickPin(piece, at);
  }
}

void TouchManager::openWaterSwitch(dw::Object& sw) {
  dw::Object* water = sw.child(0);
  dw::Object* lever = sw.child(1);
  if (!water || !lever) log().write("TouchManager: water switch " + quoted(sw) + " needs its water (child 0) and lever (child 1)");
  // Done even without a lever. On a moving switch this is also what CarriageHalt waits for.
  if (water) water->setActive(true);
  // The turn before is not killed: the new one starts from wherever the lever is and wins from here on.
  if (lever) tem = dw::tweens(engine()).rotateLocal(*lever, leverOpen, leverSeconds).ease(dw::Ease::InOutSine);
  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->isFlag)
    if (dw::AudioSource* sound = audioSource.get()) sound->play();
}

void TouchManager::takeBar(dw::Object& carrier) {
  RotateBarTest* holder = carrier.getComponent<RotateBarTest>();
  dw::Object* bar = holder ? holder->rotatebar.get() : nullptr;
  if (!bar) {
    log().write("TouchManager: bar carrier " + quoted(carrier) + " has no RotateBarTest with a rotatebar");
    return;
  }
  // Putting the bar under a carrier that is the bar itself or sits below it would make a loop in
  // the hierarchy.
  if (carrier.isSelfOrDescendantOf(*bar)) {
    log().write("TouchManager: bar carrier " + quoted(carrier) + " cannot take " + quoted(*bar) + ", which holds it");
    return;
  }
  bar->setParent(&carrier, true);
  // A copy: a handler may change the stage, the carrier among it.
  const std::vector<dw::HandlerBinding> bound = holder->onTaken;
  for (const dw::HandlerBinding& b : bound) b.invoke();
}

void TouchManager::pickPin(dw::Object& pin, const dw::Vec2& at) {
  PinMove* move = pin.getComponent<PinMove>();
  dw::Object* handle = pin.child(0);
  if (!move || !handle) {
    log().write("TouchManager: pin " + quoted(pin) + " needs a PinMove and a drag handle (child 0)");
    return;
  }
  // The press position in screen units; both the drag distance and the tap test are measured from
  // it.
  pivotPos = dw::Vec3(at, 0.0f);
  dragHandlePos = handle->ref();
  // Runs PinMove's onEnabled, which refreshes its parts and its Reset listener and switches it off
  // again, so the next pick can enable it anew.
  move->setEnabled(true);
}

void TouchManager::dragPin(const dw::Vec2& at) {
  dw::Object* pin = hit.picked() ? hit.object.get() : nullptr;
  dw::Object* handle = dragHandlePos.get();
  if (!pin || !handle) return;
  // Screen y grows downward and world y upward: flipped, the handle follows the finger.
  const dw::Vec3 travel(at.x - pivotPos.x, pivotPos.y - at.y, 0.0f);
  // Set from the pin's position plus the whole travel since the press, so nothing adds up over
  // frames. A press at (100, 200) dragged to (130, 180) gives a travel of (30, 20), right and up,
  // before scaling.
  handle->transform().setPosition(pin->transform().position() + travel * distanceBalanceValue);
}

void TouchManager::release(const dw::Vec2& at) {
  if (dw::Object* handle = dragHandlePos.get()) {
    const dw::Vec3 d = dw::Vec3(at, 0.0f) - pivotPos;
    // Compares the squared distance, so tapEpsilon is in squared screen units: a move of 3 across
    // and 4 down counts as 25.
    const bool tap = d.x * d.x + d.y * d.y + d.z * d.z < tapEpsilon;
    // A tap pulls the pin wherever the handle is. A longer drag pulls it when the handle ends at
    // local x 0 or more; ending at a negative x leaves the pin in place.
    if (tap || handle->transform().localPosition().x >= 0.0f) {
      dw::Collider* collider = hit.collider.get();
      if (PinMove* move = collider ? collider->object().getComponent<PinMove>() : nullptr)
        move->startRoutine(&PinMove::ZMoveDelay);
    }
  }
  dragHandlePos = {};
  hit = tempHit;
}

}  // namespace dw::game
