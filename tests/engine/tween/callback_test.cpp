// Completion callbacks that start, kill and destroy things while the tween system is stepping.

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace dw::test {
namespace {

TEST_F(TweenTest, CallbacksThatStartKillAndDestroySkipNoTweenAndStepNoneTwice) {
  // In the order made: trigger, witness1, victim, witness2, doomed's tween. The trigger completes in
  // frame 15 and, before the later tweens have stepped in that frame, kills one, kills itself, starts
  // one and destroys an object.
  Object& trigger = make("trigger");
  Object& witness1 = make("witness1");
  Object& victim = make("victim");
  Object& witness2 = make("witness2");
  Object& doomed = make("doomed");
  Object& late = make("late");
  TweenHandle triggerTween, victimTween;
  int doomedCompleted = 0;

  triggerTween = tw.moveLocal(trigger, {1, 0, 0}, 0.25f).onComplete([&] {
    victimTween.kill();
    triggerTween.kill();
    tw.moveLocal(late, {1, 0, 0}, 0.25f).ease(Ease::Linear);
    doomed.destroy();
  });
  tw.moveLocal(witness1, {1, 0, 0}, 1).ease(Ease::Linear);
  victimTween = tw.moveLocal(victim, {1, 0, 0}, 1).ease(Ease::Linear);
  tw.moveLocal(witness2, {1, 0, 0}, 1).ease(Ease::Linear);
  tw.moveLocal(doomed, {1, 0, 0}, 1).ease(Ease::Linear).onComplete([&] { ++doomedCompleted; });

  for (int f = 1; f <= 60; ++f) {
    frames(1);
    SCOPED_TRACE(f);
    EXPECT_NEAR(x(witness1), f / 60.0f, 1e-5);
    EXPECT_NEAR(x(witness2), f / 60.0f, 1e-5);
    if (f == 15) {
      EXPECT_EQ(x(late), 0) << "made during the step: first stepped in the next frame";
    }
    if (f == 16) {
      EXPECT_NEAR(x(late), 1 / 15.0f, 1e-5);
    }
  }
  EXPECT_NEAR(x(victim), 14 / 60.0f, 1e-5) << "killed in frame 15 before its step";
  EXPECT_EQ(x(late), 1);
  EXPECT_EQ(doomedCompleted, 0);
  EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksOfOneFrameRunInTheOrderTheTweensWereMade) {
  Object& o = make("o");
  TweenHandle third;
  tw.scaleLocal(o, 2, 0.5f).onComplete([&] { journal.push_back("first"); });
  tw.moveLocal(o, {1, 0, 0}, 0.5f).onComplete([&] {
    journal.push_back("second");
    third.kill();  // done too, but not yet stepped this frame: it never completes
  });
  third = tw.rotateLocal(o, Vec3{0, 90, 0}, 0.5f).onComplete([&] { journal.push_back("third"); });
  frames(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace dw::test
