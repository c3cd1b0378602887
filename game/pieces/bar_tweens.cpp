/*
 * Runs one of five motions on a bar, chosen by name when the bar is enabled. Four of them are
 * endless routines that start a tween through keep, wait delayValue and start the next; the fifth
 * tweens once. The wait counts from the start of a tween and does not check that it has ended, so
 * a delayValue below tweenDuration makes tweens overlap. keep therefore collects them in running_,
 * and StopMotion, which disabling also runs, ends them together with the routine.
 */
#include "game/pieces/bar_tweens.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"

namespace dw::game {

void BarTweens::describe(dw::TypeBuilder<BarTweens>& t) {
  t.field("typeName", &BarTweens::typeName);
  t.field("targetPos", &BarTweens::targetPos);
  t.field("targetTr", &BarTweens::targetTr);
  t.field("delayValue", &BarTweens::delayValue);
  t.field("startDelayValue", &BarTweens::startDelayValue);
  t.field("tweenDuration", &BarTweens::tweenDuration);
  t.field("startAngleValue", &BarTweens::startAngleValue);
  t.field("endAngleValue", &BarTweens::endAngleValue);
  t.field("rotateIsLeft", &BarTweens::rotateIsLeft);
  t.handler("StopMotion", &BarTweens::StopMotion);
}

BarTweens::~BarTweens() = default;

// Taken once and not at each enable, so a bar disabled halfway through a push still returns to its
// first place afterwards.
void BarTweens::onCreated() { startPos = object().transform().position(); }

void BarTweens::onEnabled() {
  if (typeName == "RightAngle") {
    startRoutine(&BarTweens::RightAngleBar);
  } else if (typeName == "Push") {
    startRoutine(&BarTweens::PushBar);
  } else if (typeName == "PushPlus") {
    startRoutine(&BarTweens::PushPlusBar);
  } else if (typeName == "Rotate") {
    startRoutine(&BarTweens::RotateBar);
  } else if (typeName == "UpStage") {
    startRoutine(&BarTweens::UpStage);
  } else if (!typeName.empty() && !warnedUnknown_) {
    // Empty is a bar that stands still on purpose; anything else is most likely a typo in the stage.
    warnedUnknown_ = true;
    log().write("BarTweens on \"" + object().name() + "\": unknown typeName \"" + typeName + "\"; the bar stays still");
  }
}

void BarTweens::onDisabled() { StopMotion(); }

void BarTweens::StopMotion() {
  temp.kill();
  // With a delay shorter than the tweens, the one before `temp` may still be running; it must stop too,
  // or a frozen bar drifts on and a restarted one is pulled away from its start place.
  running_.killAll();
  // Killing the tweens is not enough: a looping routine left waiting would start the next one
  // after its delay.
  stopAllRoutines();
}

std::vector<BarTweens*> BarTweens::active(const dw::Scene& scene) {
  std::vector<BarTweens*> out;
  for (BarTweens* bar : scene.findAll<BarTweens>())
    if (bar->enabled()) out.push_back(bar);
  return out;
}

dw::TweenHandle BarTweens::keep(dw::TweenHandle tween) {
  temp = running_.add(tween);
  return temp;
}

dw::Object* BarTweens::target() {
  dw::Object* t = targetTr.get();
  if (!t) log().write("BarTweens on \"" + object().name() + "\": \"" + typeName + "\" needs targetTr; the bar stays still");
  return t;
}

// With endAngleValue 90, startAngleValue 0, tweenDuration 1 and delayValue 2, the bar swings to 90
// in the first second, rests for one, swings back during the third and rests again.
dw::Routine BarTweens::RightAngleBar() {
  co_await dw::waitSeconds(startDelayValue);
  dw::TweenSystem& tw = dw::tweens(engine());
  while (true) {
    // The swing keeps the tween system's own easing.
    keep(tw.rotateLocal(object(), dw::Vec3(0.0f, 0.0f, endAngleValue), tweenDuration));
    co_await dw::waitSeconds(delayValue);
    keep(tw.rotateLocal(object(), dw::Vec3(0.0f, 0.0f, startAngleValue), tweenDuration));
    co_await dw::waitSeconds(delayValue);
  }
}

dw::Routine BarTweens::PushBar() {
  co_await dw::waitSeconds(startDelayValue);
  dw::TweenSystem& tw = dw::tweens(engine());
  dw::Transform& tr = object().transform();
  while (true) {
    // The goal is a full point, so y and z are read afresh for each leg; the push then aims at the
    // height the bar has now, not the one it was created with.
    dw::Vec3 now = tr.position();
    keep(tw.moveWorld(object(), {targetPos.x, now.y, now.z}, tweenDuration).ease(dw::Ease::InOutQuad));
    co_await dw::waitSeconds(delayValue);
    now = tr.position();
    keep(tw.moveWorld(object(), {startPos.x, now.y, now.z}, tweenDuration).ease(dw::Ease::InOutQuad));
    co_await dw::waitSeconds(delayValue);
  }
}

dw::Routine BarTweens::PushPlusBar() {
  co_await dw::waitSeconds(startDelayValue);
  dw::TweenSystem& tw = dw::tweens(engine());
  while (true) {
    // Looked up again each round, so a marker that has moved is followed, and one that has gone
    // ends the routine.
    dw::Object* goal = target();
    if (!goal) co_return;
    keep(tw.moveWorld(object(), goal->transform().position(), tweenDuration).ease(dw::Ease::InOutQuad));
    co_await dw::waitSeconds(delayValue);
    keep(tw.moveWorld(object(), startPos, tweenDuration).ease(dw::Ease::InOutQuad));
    co_await dw::waitSeconds(delayValue);
  }
}

dw::Routine BarTweens::RotateBar() {
  co_await dw::waitSeconds(startDelayValue);
  dw::TweenSystem& tw = dw::tweens(engine());
  const float step = rotateIsLeft ? 90.0f : -90.0f;
  // Turning left, the goals run 90, 180, 270, then 360 is replaced by 0 and the round repeats;
  // turning right they run -90, -180, -270, 0. The count is local to the routine, so a new enable
  // begins at the first quarter again.
  float angle = step;
  while (true) {
    // Goals stay within one turn; the shortest way from each to the next is still a quarter turn onward.
    if (rotateIsLeft && angle >= 360.0f) angle = 0.0f;
    if (!rotateIsLeft && angle <= -360.0f) angle = 0.0f;
    keep(tw.rotateLocal(object(), dw::Vec3(0.0f, 0.0f, angle), tweenDuration).ease(dw::Ease::InOutQuad));
    angle += step;
    co_await dw::waitSeconds(delayValue);
  }
}

dw::Routine BarTweens::UpStage() {
  co_await dw::waitSeconds(startDelayValue);
  dw::Object* goal = target();
  if (!goal) co_return;
  // The routine ends here while its tween is still running; being in running_ is what lets
  // StopMotion reach it.
  keep(dw::tweens(engine()).moveWorld(object(), goal->transform().position(), tweenDuration).ease(dw::Ease::Linear));
}

}  // namespace dw::game
