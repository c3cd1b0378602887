/*
 * Plays looping demonstrations as routines: StartTween resolves a set's parts once through setUp,
 * then alternates playCycle with a wait until a part is gone or OnStopNewObjToturial stops it.
 * Each cycle puts the parts back first and then starts tweens that finish within the wait, so one
 * cycle's motion does not run into the next. Parts and saved poses live in the routine's own Demo,
 * while m_totuNum and temp are shared and hold whatever was written last.
 */
#include "game/flow/tuto_obj_tween.h"

#include <array>
#include <cassert>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "game/flow/stage_resettable.h"
#include "game/flow/ui_manager.h"

namespace dw::game {

namespace {

// Seconds of one demonstration cycle, by tutorial number (slot 0 unused).
constexpr std::array<double, TutoObjTween::setSlots> cycleSeconds{0, 5, 6, 6, 6, 6, 6};
// How long an unknown tutorial number keeps its routine alive, seconds.
constexpr double unknownTutorialSeconds = 1.0;

// Tutorials 1, 2 and 6 need a press or a drag the player must copy; the others play by themselves.
bool pointsWithHand(int num) { return num == 1 || num == 2 || num == 6; }

// Switching an active part off first is what makes it start afresh; setActive(true) alone would
// change nothing on it.
void restart(dw::Object& o) {
  o.setActive(false);
  o.setActive(true);
}

// Set once and destroyed since: the scene tore the panel apart under a running demonstration.
bool gone(const dw::Ref<dw::Object>& r) { return r.address() != nullptr && !r.get(); }

}  // namespace

void TutoObjTween::describe(dw::TypeBuilder<TutoObjTween>& t) {
  t.field("totuHandTr", &TutoObjTween::totuHandTr);
  t.field("tutoObjSet", &TutoObjTween::tutoObjSet);
}

dw::Routine TutoObjTween::StartTween(int totuNum) {
  started_.push_back(totuNum);
  Demo demo;
  demo.num = totuNum;
  // Recorded before the range check, so an out-of-range number lands here too; readers such as
  // OnStopNewObjToturial must check it before indexing.
  m_totuNum = totuNum;
  if (dw::Object* hand = totuHandTr.get()) hand->setActive(true);
  // The prompt runs as a routine of the UI manager, beside this one, so its waits do not delay the
  // first cycle.
  if (UIManager* ui = UIManager::instance(engine())) ui->startRoutine(&UIManager::OnTapToStart);

  if (totuNum < 1 || totuNum >= static_cast<int>(setSlots)) {
    co_await dw::waitSeconds(unknownTutorialSeconds);
    co_return;
  }
  // setUp has already logged the reason when it fails. The first cycle then plays at once, and the
  // wait follows it: tutorial 1's 5 s covers its longest tween, a 2.8 s delay plus 2 s of motion.
  if (!setUp(demo)) co_return;
  while (playCycle(demo)) co_await dw::waitSeconds(cycleSeconds[static_cast<std::size_t>(totuNum)]);
}

void TutoObjTween::OnStopNewObjToturial() {
  stopAllRoutines();
  temp.kill();
  // Before a first start the number is 0, which passes this test, so the null check below is what
  // covers an empty slot 0.
  if (m_totuNum >= 0 && m_totuNum < static_cast<int>(tutoObjSet.size()))
    if (dw::Object* set = tutoObjSet[static_cast<std::size_t>(m_totuNum)].get()) set->setActive(false);
}

bool TutoObjTween::setUp(Demo& demo) {
  const int n = demo.num;
  // StartTween has just shown the hand for whichever number came in; tutorials 3, 4 and 5 hide it
  // again here.
  if (!pointsWithHand(n))
    if (dw::Object* hand = totuHandTr.get()) hand->setActive(false);
  // Checked before the set is switched on, so a missing hand does not leave a motionless set on
  // screen.
  if (pointsWithHand(n) && !needHand(n)) return false;

  dw::Object* set = findPart(n, {}, "demonstration set");
  if (!set) return false;
  demo.set = set->ref();
  // Tutorial 6 is switched on by its first cycle's restart.
  if (n != 6) set->setActive(true);

  // Each part is looked up only once the one before it was found, so one fault gives one log line.
  dw::Object* body = nullptr;
  dw::Object* first = nullptr;
  dw::Object* second = nullptr;
  switch (n) {
    case 1:
      if (!(body = findPart(n, {0}, "moving part")) || !(first = findPart(n, {1}, "restarted part"))) return false;
      break;
    case 2:
      if (!(body = findPart(n, {0, 7, 1}, "lever")) || !(first = findPart(n, {0, 7, 0}, "water"))) return false;
      break;
    case 3:
      if (!(body = findPart(n, {0}, "moving part")) || !(first = findPart(n, {1}, "first restarted part")) ||
          !(second = findPart(n, {2}, "second restarted part")))
        return false;
      break;
    // Must return here, because `body` is null and is dereferenced after the switch. The empty
    // references left in the Demo do not count as gone in playCycle.
    case 4: return true;
    case 5:
      if (!(body = findPart(n, {0, 0}, "moving part")) || !(first = findPart(n, {1}, "ice water"))) return false;
      break;
    case 6:
      if (!(body = findPart(n, {0}, "turning part"))) return false;
      break;
    default: assert(false && "setUp takes tutorial numbers 1 to 6 only"); return false;
  }
  if (first) demo.first = first->ref();
  if (second) demo.second = second->ref();
  demo.body = body->ref();
  // Saved once, not per cycle: a part sent 20 units along x from 10 must start at 10 again, or it
  // would go to 30, then 50.
  demo.bodyPos = body->transform().position();
  demo.bodyRot = body->transform().rotation();
  return true;
}

bool TutoObjTween::playCycle(Demo& demo) {
  const int n = demo.num;
  const bool points = pointsWithHand(n);
  // The wait between cycles gives the scene time to destroy parts, so this runs each time. The
  // unchecked dereferences in the switch rely on it together with setUp, which filled the
  // references that each case uses.
  if (gone(demo.set) || gone(demo.body) || gone(demo.first) || gone(demo.second)) {
    log().write("TutoObjTween: tutorial " + std::to_string(n) + " stops, a part of set " + std::to_string(n) +
            " was destroyed while it played");
    return false;
  }
  dw::Object* hand = points ? needHand(n) : nullptr;
  if (points && !hand) return false;

  dw::TweenSystem& tw = dw::tweens(engine());
  dw::Object* body = demo.body.get();
  switch (n) {
    case 1: {
      restart(*demo.first);
      body->transform().setPosition(demo.bodyPos);
      hand->transform().setLocalPosition({47.7f, -0.7f, -3.0f});
      const dw::Vec3 p = body->transform().position();
      // The part moves from 2.8 s to 4.8 s, starting during the second of the hand's two 2 s
      // passes.
      tw.moveWorld(*body, {p.x + 20.0f, p.y, p.z}, 2.0f).ease(dw::Ease::Linear).delay(2.8f);
      // The hand is placed in local units but tweened to a world position, so moving its parent
      // changes the path. The same holds for tutorials 2 and 6.
      temp = tw.moveWorld(*hand, {50.22f, -0.7f, -3.0f}, 2.0f).ease(dw::Ease::InOutQuad).loops(2, dw::Loop::Restart);
      break;
    }
    case 2: {
      // Hides the water that the previous cycle's onComplete switched on.
      demo.first->setActive(false);
      body->transform().setRotation(demo.bodyRot);
      hand->transform().setLocalPosition({50.0f, 0.5f, -3.0f});
      tw.rotateLocal(*body, dw::Vec3{0.0f, -180.0f, 90.0f}, 1.0f).ease(dw::Ease::InOutSine).delay(3.0f);
      // The water appears as the hand finishes its last press, just before the lever turns.
      temp = tw.moveWorld(*hand, {49.0f, 1.9f, -3.0f}, 1.0f)
                 .ease(dw::Ease::InSine)
                 .loops(3, dw::Loop::Yoyo)
                 .onComplete([water = demo.first] {
                   // The callback holds a reference, not a pointer, because the water may be
                   // destroyed during the 3 s before it runs.
                   if (dw::Object* w = water.get()) w->setActive(true);
                 });
      break;
    }
    case 3: {
      // Both go off before either comes back on, so neither restarts beside the other's leftover
      // state from the last cycle.
      demo.first->setActive(false);
      demo.second->setActive(false);
      demo.first->setActive(true);
      demo.second->setActive(true);
      body->transform().setPosition(demo.bodyPos);
      const dw::Vec3 p = body->transform().position();
      tw.moveWorld(*body, {p.x + 20.0f, p.y, p.z}, 2.0f).ease(dw::Ease::Linear).delay(1.5f);
      break;
    }
    // Restarting the set is the whole cycle here: no tween is started and temp is left untouched.
    case 4: restart(*demo.set); break;
    case 5: {
      restart(*demo.set);
      for (StageResettable* part : demo.first->getComponents<StageResettable>()) part->ResetStage();
      body->transform().setPosition(demo.bodyPos);
      // A world position taken as the local goal: the set's layout was tuned to this path, keep it so.
      const dw::Vec3 p = body->transform().position();
      tw.moveLocal(*body, {p.x + 15.0f, p.y, p.z}, 2.0f).ease(dw::Ease::Linear).delay(1.0f);
      break;
    }
    case 6: {
      restart(*demo.set);
      body->transform().setRotation(demo.bodyRot);
      hand->transform().setLocalPosition({50.15f, 0.87f, -3.0f});
      // The part turns from 2 s to 4 s, in step with the second of the hand's two 2 s downward
      // strokes.
      tw.rotateLocal(*body, dw::Vec3{0.0f, 0.0f, -90.0f}, 2.0f).ease(dw::Ease::InOutQuad).delay(2.0f);
      temp = tw.moveWorld(*hand, {50.15f, -4.0f, -3.0f}, 2.0f).ease(dw::Ease::InOutQuad).loops(2, dw::Loop::Restart);
      break;
    }
    default: assert(false && "playCycle takes tutorial numbers 1 to 6 only"); return false;
  }
  return true;
}

dw::Object* TutoObjTween::findPart(int num, std::initializer_list<std::size_t> path, std::string_view what) const {
  // A negative number would wrap to a huge slot and fail the size test, ending in the log line
  // instead of a bad index.
  const auto slot = static_cast<std::size_t>(num);
  dw::Object* o = slot < tutoObjSet.size() ? tutoObjSet[slot].get() : nullptr;
  // An empty path skips the loop and yields the set itself; otherwise the walk ends at the first
  // null.
  for (auto i = path.begin(); o && i != path.end(); ++i) o = o->child(*i);
  if (o) return o;
  std::string where = "set " + std::to_string(num);
  // Each step is put in front, so path {0, 7, 1} in set 2 reads "child 1 of child 7 of child 0 of
  // set 2".
  for (std::size_t i : path) where = "child " + std::to_string(i) + " of " + where;
  log().write("TutoObjTween: tutorial " + std::to_string(num) + " stops, its " + std::string(what) + " (" + where +
          ") is missing");
  return nullptr;
}

// Logs on each failed call, but both callers end the tutorial on null, so a running demonstration
// reports it once.
dw::Object* TutoObjTween::needHand(int num) const {
  dw::Object* hand = totuHandTr.get();
  if (!hand)
    log().write("TutoObjTween: tutorial " + std::to_string(num) + " stops, its pointing hand (totuHandTr) is missing");
  return hand;
}

}  // namespace dw::game
