// The self-running bars: each motion at chosen times from the stage start, the restart that begins them
// again from their start delay, StopMotion freezing a bar mid-move, and the endless slide of StageBarMove.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/pieces/bar_tweens.h"
#include "game/pieces/stage_bar_move.h"
#include "tests/game/pieces/pieces_test_support.h"

using namespace dw::game;

namespace pieces_test {
namespace {

/// The pieces game with bars on stage 0, its clock read from the frame that starts the stage.
struct BarGame {
  // The stage is still inactive here, so the test can fill in the bar's fields through the
  // returned reference; nothing reads them until start() runs the first frame.
  BarTweens& addBar(const std::string& name, const std::string& typeName, const dw::Vec3& at = {0, 0, 0}) {
    dw::Object& bar = g.stage.createChild(name);
    bar.transform().setLocalPosition(at);
    BarTweens& b = bar.addComponent<BarTweens>();
    b.typeName = typeName;
    return b;
  }
  dw::Object& addMarker(const dw::Vec3& at) {
    dw::Object& m = g.stage.createChild("Marker");
    m.transform().setLocalPosition(at);
    return m;
  }
  // t0 is read after the first frame, so the times given to runTo count from the moment the bars
  // woke, not from engine creation.
  void start() {
    g.start();
    t0 = now();
  }
  double now() { return g.engine().clock().time(); }
  /// Runs frames until `seconds` after the stage started.
  void runTo(double seconds) {
    while (now() < t0 + seconds - 1e-9) g.frame();
  }

  PiecesGame g;
  double t0 = 0;
};

TEST(BarMotion, ARightAngleBarSwingsOutAndBackOnItsDelays) {
  BarGame b;
  BarTweens& bar = b.addBar("Gate", "RightAngle");
  bar.startDelayValue = 1;
  bar.tweenDuration = 0.5f;
  bar.delayValue = 2;
  bar.startAngleValue = 10;
  bar.endAngleValue = 80;
  b.start();
  struct Sample {
    double at;
    float angle;
  };
  // Each sample lies just before a swing begins or just after one ends. At 0.9 s the bar still has
  // its created angle 0, not startAngleValue, because the start delay of 1 s has not run out.
  for (const Sample s : {Sample{0.9, 0}, {1.7, 80}, {2.9, 80}, {3.7, 10}, {4.9, 10}, {5.7, 80}, {7.7, 10}}) {
    b.runTo(s.at);
    EXPECT_NEAR(angleGap(zAngle(bar.object()), s.angle), 0.0f, 1e-3f) << "at " << s.at << " s";
  }
}

TEST(BarMotion, ARotorTurnsOneWayForeverInQuarterTurns) {
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    BarGame b;
    BarTweens& bar = b.addBar("Rotor", "Rotate");
    bar.rotateIsLeft = left;
    bar.tweenDuration = 0.5f;
    bar.delayValue = 1;
    b.start();
    // Left is the positive direction about z, right the negative one.
    const float step = left ? 90.0f : -90.0f;
    // Nine quarter turns make 810 degrees, more than two full circles, so the rotor has to pass
    // the 0/360 seam without turning back.
    for (int k = 0; k < 9; ++k) {
      // Half way through a quarter turn the rotor is 45 degrees past its last goal, in its own direction.
      b.runTo(k + 0.25);
      // The half-way sample is what proves the direction: a rotor going the long way round to the
      // same goal would be far from this angle. The 4 degrees allow for frame timing, since an
      // even 180 degrees a second is 3 degrees a frame.
      EXPECT_LT(angleGap(zAngle(bar.object()), step * k + step / 2), 4.0f) << "turn " << k;
      b.runTo(k + 0.8);
      EXPECT_LT(angleGap(zAngle(bar.object()), step * (k + 1)), 1e-3f) << "turn " << k;
    }
  }
}

TEST(BarMotion, PushersGoToTheirGoalAndBackToWhereTheyWereCreated) {
  struct Case {
    const char* typeName;
    dw::Vec3 out;  // where it stands after the first push
  };
  for (const Case& c : {Case{"Push", {5, 2, 3}}, Case{"PushPlus", {4, -1, 2}}}) {
    SCOPED_TRACE(c.typeName);
    BarGame b;
    BarTweens& bar = b.addBar("Pusher", c.typeName, {1, 2, 3});
    // Both goals are set in both cases. "Push" must take only x from targetPos, giving (5, 2, 3),
    // so the 99s would show up if y or z were used; "PushPlus" must go to the marker instead.
    bar.targetPos = {5, 99, 99};
    bar.targetTr = b.addMarker({4, -1, 2}).ref();
    bar.tweenDuration = 0.5f;
    bar.delayValue = 1;
    b.start();
    EXPECT_EQ(bar.startPos, dw::Vec3(1, 2, 3));
    // One round trip takes two delays, 2 s: out from 0 to 0.5 s, back from 1 to 1.5 s. The second
    // pass shows that the cycle repeats without drifting.
    for (int pass = 0; pass < 2; ++pass) {
      b.runTo(2 * pass + 0.8);
      EXPECT_LT(glm::distance(bar.object().transform().position(), c.out), 1e-4f);
      b.runTo(2 * pass + 1.8);
      EXPECT_LT(glm::distance(bar.object().transform().position(), dw::Vec3(1, 2, 3)), 1e-4f);
    }
  }
}

TEST(BarMotion, AnUpStageBarLiftsOnceAndAgainFromWhereItIsWhenReEnabled) {
  BarGame b;
  BarTweens& bar = b.addBar("Lift", "UpStage");
  bar.targetTr = b.addMarker({0, 5, 0}).ref();
  bar.startDelayValue = 0.5f;
  bar.tweenDuration = 1;
  b.start();
  dw::Transform& tr = bar.object().transform();
  b.runTo(0.4);
  EXPECT_EQ(tr.position(), dw::Vec3(0, 0, 0));
  b.runTo(1.0);
  // The move runs from 0.5 to 1.5 s, so 1.0 s is its middle: half of 5 is 2.5. One frame covers
  // about 0.08 units, hence the tolerance of 0.1.
  EXPECT_NEAR(tr.position().y, 2.5f, 0.1f) << "at an even speed";
  b.runTo(4);
  EXPECT_EQ(tr.position(), dw::Vec3(0, 5, 0));
  // No routine is left once the lift is done, so this motion does not repeat by itself.
  EXPECT_EQ(bar.routineCount(), 0);

  // Enabling the bar at 4 s waits out the start delay again and moves from 4.5 to 5.5 s. Half way,
  // at 5.0 s, a move from (3, 0, 0) to (0, 5, 0) stands at (1.5, 2.5, 0).
  tr.setPosition({3, 0, 0});
  bar.setEnabled(false);
  bar.setEnabled(true);
  b.runTo(5.0);
  EXPECT_NEAR(tr.position().x, 1.5f, 0.1f);
  EXPECT_NEAR(tr.position().y, 2.5f, 0.1f);
  b.runTo(6);
  EXPECT_EQ(tr.position(), dw::Vec3(0, 5, 0));
}

TEST(BarMotion, ARestartBeginsAgainWithTheStartDelayFromWhereTheBarStopped) {
  BarGame b;
  BarTweens& bar = b.addBar("Gate", "RightAngle");
  bar.startDelayValue = 1;
  bar.tweenDuration = 1;
  // Long enough to keep the swing back out of the test: after the restart it would be due at about
  // 5.5 s, past the last sample.
  bar.delayValue = 3;
  bar.endAngleValue = 90;
  b.start();
  b.runTo(1.5);
  // The restart comes half way through the swing of 1.0 to 2.0 s. The new start delay ends at
  // about 2.5 s and the new swing at 3.5 s, which is why the samples are 2.4 and 3.6.
  b.g.game.stageManager->OnResetBtn();
  const float stopped = zAngle(bar.object());
  EXPECT_GT(stopped, 10.0f);
  EXPECT_LT(stopped, 80.0f);
  b.runTo(2.4);
  EXPECT_FLOAT_EQ(zAngle(bar.object()), stopped) << "still waiting out its start delay";
  b.runTo(3.6);
  EXPECT_NEAR(angleGap(zAngle(bar.object()), 90), 0.0f, 1e-3f);
}

TEST(BarMotion, StopMotionFreezesTheBarEvenWhileTwoTweensOverlap) {
  BarGame b;
  BarTweens& bar = b.addBar("Pusher", "Push");
  bar.targetPos = {4, 0, 0};
  bar.tweenDuration = 1;
  bar.delayValue = 0.25f;  // the way back starts while the way out still runs
  BarTweens& other = b.addBar("Still", "");
  BarTweens& off = b.addBar("Off", "Rotate");
  off.setEnabled(false);
  b.start();

  // An enabled bar is listed even when it has no motion, while a disabled one is left out. The
  // comparison also fixes the order, which here is that of creation.
  EXPECT_EQ(BarTweens::active(b.g.scene()), (std::vector<BarTweens*>{&bar, &other}));
  b.runTo(0.6);
  for (BarTweens* active : BarTweens::active(b.g.scene())) active->StopMotion();
  const dw::Vec3 frozen = bar.object().transform().position();
  EXPECT_GT(frozen.x, 0.01f);
  // Waits well past the end of any tween begun before the stop, so one that was missed would have
  // moved the bar by now.
  b.runTo(3);
  EXPECT_EQ(bar.object().transform().position(), frozen);
  EXPECT_EQ(bar.routineCount(), 0);
  EXPECT_FALSE(bar.temp.isActive());
}

TEST(BarMotion, BarsWithoutAMotionOrATargetStayStillAndUnknownNamesAreReported) {
  BarGame b;
  BarTweens& typo = b.addBar("Typo", "Rotata", {1, 0, 0});
  BarTweens& blank = b.addBar("Blank", "", {2, 0, 0});
  BarTweens& lost = b.addBar("Lost", "UpStage", {3, 0, 0});
  lost.tweenDuration = 1;
  b.start();
  b.runTo(1);
  // The restart runs the motions a second time, which separates the two reports: the unknown name
  // is logged once in all, the absent target at each run, so twice. An empty typeName is a valid
  // choice and logs nothing.
  b.g.game.stageManager->OnResetBtn();
  b.runTo(2);
  EXPECT_EQ(b.g.logs.count("BarTweens on \"Typo\": unknown typeName \"Rotata\""), 1) << "once, not at every restart";
  EXPECT_EQ(b.g.logs.count("BarTweens on \"Lost\": \"UpStage\" needs targetTr"), 2);
  EXPECT_EQ(b.g.logs.count("\"Blank\""), 0);
  for (BarTweens* bar : {&typo, &blank, &lost}) EXPECT_EQ(bar->object().transform().position(), bar->startPos);
}

TEST(StageBarMoves, SlideToTheirPointOverAndOverAfterTheirDelayUntilSwitchedOff) {
  BarGame b;
  dw::Object& bar = b.g.stage.createChild("Slider");
  bar.transform().setLocalPosition({3, 0, 0});
  bar.addComponent<StageBarMove>().delayValue = 1;
  b.start();
  dw::Transform& tr = bar.transform();
  b.runTo(0.9);
  EXPECT_EQ(tr.position(), dw::Vec3(3, 0, 0));
  b.runTo(5);
  EXPECT_NEAR(tr.position().x, 9.0f, 0.05f);
  b.runTo(13);
  // A slide that went on from where the last one ended would be further along by now; the same x
  // at 5 s and at 13 s shows that the runs do not add up.
  EXPECT_NEAR(tr.position().x, 9.0f, 0.05f) << "each run starts again from where the first began";
  bar.getComponent<StageBarMove>()->setEnabled(false);
  const dw::Vec3 stopped = tr.position();
  b.runTo(15);
  EXPECT_EQ(tr.position(), stopped);
}

}  // namespace
}  // namespace pieces_test
