// Tweens of one value: what each kind animates, curves, loops, delays, kills, and what they do when
// their target goes away or time stands still.

#include <cmath>
#include <functional>

#include "tests/engine/tween/tween_fixture.h"

namespace dw::test {
namespace {

// The rotation as w, x, y, z with w >= 0, so q and -q (the same rotation) compare equal.
Vec4 rotationValue(const Quat& q) {
  const Quat n = q.w < 0 ? -q : q;
  return {n.w, n.x, n.y, n.z};
}

// Compares component by component. For values from rotationValue, component 0 in a failure message
// is w; positions and scales fill the fourth component with 0.
void expectNear(const Vec4& actual, const Vec4& expected, float tolerance) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// Runs each kind of tween linearly for one second and reads its value at frame 30 and at frame 60.
// The readers return a Vec4 so that positions, scales and rotations can share one table.
TEST_F(TweenTest, EachKindMovesItsOwnValueFromWhereItIsToTheGoal) {
  // The parent is moved, turned and scaled so that world and local values differ.
  Object& parent = make("parent", {10, 0, 0});
  parent.transform().setLocalRotation(quatFromEuler({0, 0, 90}));
  parent.transform().setLocalScale(Vec3(2));

  struct Case {
    const char* name;
    std::function<TweenHandle(TweenMaker&, Object&)> start;
    std::function<Vec4(const Object&)> read;
    Vec4 half, goal;
  };
  // The same goal is used in world and local space, and the halfway points tell them apart: the
  // world move goes from (10, 2, 0) and passes (5, 2.5, 0), the local one goes from (1, 0, 0) and
  // passes (0.5, 1.5, 0).
  const Vec3 pos{0, 3, 0};
  const Case cases[] = {
      {"moveWorld", [&](TweenMaker& m, Object& o) { return m.moveWorld(o, pos, 1); },
       [](const Object& o) { return Vec4(o.transform().position(), 0); }, {5, 2.5f, 0, 0}, {0, 3, 0, 0}},
      {"moveLocal", [&](TweenMaker& m, Object& o) { return m.moveLocal(o, pos, 1); },
       [](const Object& o) { return Vec4(o.transform().localPosition(), 0); }, {0.5f, 1.5f, 0, 0}, {0, 3, 0, 0}},
      {"scaleLocal", [](TweenMaker& m, Object& o) { return m.scaleLocal(o, {3, 1, 2}, 1); },
       [](const Object& o) { return Vec4(o.transform().localScale(), 0); }, {2, 1, 1.5f, 0}, {3, 1, 2, 0}},
      {"scaleLocal uniform", [](TweenMaker& m, Object& o) { return m.scaleLocal(o, 0.0f, 1); },
       [](const Object& o) { return Vec4(o.transform().localScale(), 0); }, {0.5f, 0.5f, 0.5f, 0}, {0, 0, 0, 0}},
      {"rotateLocal degrees", [](TweenMaker& m, Object& o) { return m.rotateLocal(o, Vec3{0, 0, 90}, 1); },
       [](const Object& o) { return rotationValue(o.transform().localRotation()); },
       rotationValue(quatFromEuler({0, 0, 45})), rotationValue(quatFromEuler({0, 0, 90}))},
      // From the parent's 90 degrees about z to 180 about z in the world: 45 more locally at half way.
      {"rotateWorld quaternion",
       [](TweenMaker& m, Object& o) { return m.rotateWorld(o, quatFromEuler({0, 0, 180}), 1); },
       [](const Object& o) { return rotationValue(o.transform().localRotation()); },
       rotationValue(quatFromEuler({0, 0, 45})), rotationValue(quatFromEuler({0, 0, 90}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent doubles (1, 0, 0) to (2, 0, 0), turns it to (0, 2, 0) and then adds its own (10,
    // 0, 0).
    Object& o = make(c.name, {1, 0, 0}, &parent);  // at (10, 2, 0) in the world
    int completed = 0;
    TweenHandle h = c.start(tw, o).ease(Ease::Linear).onComplete([&] { ++completed; });
    frames(30);
    expectNear(c.read(o), c.half, 1e-4f);
    frames(30);
    expectNear(c.read(o), c.goal, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.isActive());
    o.destroy();
    frames(1);
  }
}

TEST_F(TweenTest, TintChangesEveryChannelAndFadeOnlyAlpha) {
  Object& o = make("sprite");
  Swatch& s = o.addComponent<Swatch>();
  s.color = {1, 1, 1, 0};
  tw.tint(s, Color{0, 0.5f, 1, 1}, 1).ease(Ease::Linear);
  // Half way from (1, 1, 1, 0) to (0, 0.5, 1, 1): red 0.5, green 0.75, alpha 0.5.
  frames(30);
  EXPECT_NEAR(s.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(s.color.g, 0.75f, 1e-4);
  EXPECT_NEAR(s.color.a, 0.5f, 1e-4);
  frames(30);
  EXPECT_EQ(s.color, (Color{0, 0.5f, 1, 1}));

  // Something else recolours it while it fades: the fade leaves those channels alone.
  tw.fade(s, 0, 1).ease(Ease::Linear);
  frames(30);
  // Changed in the middle of the fade on purpose: a fade that wrote back the whole colour it began
  // with would return red to 0 by the end.
  s.color.r = 0.25f;
  frames(30);
  EXPECT_EQ(s.color, (Color{0.25f, 0.5f, 1, 0}));
}

TEST_F(TweenTest, WithoutAnEaseTheCurveIsOutQuad) {
  Object& o = make("o");
  tw.moveLocal(o, {4, 0, 0}, 1);
  frames(30);
  EXPECT_NEAR(x(o), 3, 1e-4);  // 4 * (1 - (1/2)^2)
}

TEST_F(TweenTest, TheLastFrameLandsExactlyOnTheGoalWithoutOvershootingTheDuration) {
  Object& o = make("o", {0.1f, 0, 0});
  int completed = 0;
  // 0.54 s is 32.4 frames: frame 33 runs past the end and must stop on the goal, not beyond it.
  tw.moveLocal(o, {4.3f, 0, 0}, 0.54f).ease(Ease::Linear).onComplete([&] { ++completed; });
  frames(32);
  EXPECT_LT(x(o), 4.3f);
  EXPECT_EQ(completed, 0);
  frames(1);
  // Compared exactly, since start + (goal - start) in floats need not give back the goal; the last
  // step has to set the goal itself.
  EXPECT_EQ(x(o), 4.3f);
  EXPECT_EQ(completed, 1);
  frames(10);
  EXPECT_EQ(x(o), 4.3f);
  EXPECT_EQ(completed, 1);
}

// Each tween goes from 2 to 6, so a fraction p of the way is 2 + 4p. The yoyo of six runs, probed
// at 1.25 s, is a quarter of the way back, at fraction 0.75, which is x = 5.
TEST_F(TweenTest, LoopsEndWhereTheirKindSays) {
  struct Case {
    Loop kind;
    int count;
    double probeSeconds;
    float atProbe;  // fraction of the way to the goal
    float atEnd;
  };
  const Case cases[] = {
      {Loop::Restart, 3, 1.25, 0.25f, 1},  // the second run, a quarter in
      {Loop::Yoyo, 6, 1.25, 0.75f, 0},     // on the way back; an even count ends on the start
      {Loop::Yoyo, 5, 2.5, 0.5f, 1},       // the third run goes out again; an odd count ends on the goal
      {Loop::Restart, 1, 0.5, 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.kind == Loop::Yoyo ? "yoyo " : "restart ") << c.count);
    Object& o = make("o", {2, 0, 0});
    int completed = 0;
    TweenHandle h =
        tw.moveLocal(o, {6, 0, 0}, 1).ease(Ease::Linear).loops(c.count, c.kind).onComplete([&] { ++completed; });
    const int probeFrames = static_cast<int>(std::lround(c.probeSeconds * 60));
    frames(probeFrames);
    EXPECT_NEAR(x(o), 2 + 4 * c.atProbe, 1e-4);
    // Goes to the frame just before the end. Three runs probed at frame 75 leave 3 * 60 - 1 - 75 =
    // 104 frames, up to frame 179, and completion is due in frame 180. The count is therefore the
    // total number of runs, not of repeats after the first.
    frames(c.count * 60 - 1 - probeFrames);
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(x(o), 2 + 4 * c.atEnd);
    EXPECT_EQ(completed, 1);
    frames(30);
    EXPECT_EQ(x(o), 2 + 4 * c.atEnd);
    EXPECT_EQ(completed, 1);
    o.destroy();
    frames(1);
  }
}

TEST_F(TweenTest, AKilledTweenStopsWhereItStandsAndNeverCompletes) {
  struct Case {
    const char* name;
    std::function<TweenHandle(TweenHandle)> configure;
    int framesBeforeKill;
  };
  // Frame 615 lies ten full runs and 15 frames into the endless yoyo, so it is killed while
  // moving, a quarter of the way out. The delayed tween is killed half way through its delay,
  // still at its start.
  const Case cases[] = {
      {"half way", [](TweenHandle h) { return h; }, 30},
      {"during its delay", [](TweenHandle h) { return h.delay(1); }, 30},
      {"endless yoyo", [](TweenHandle h) { return h.loops(TweenHandle::endless, Loop::Yoyo); }, 615},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = make("o");
    int completed = 0;
    TweenHandle h = c.configure(tw.moveLocal(o, {1, 0, 0}, 1).ease(Ease::Linear).onComplete([&] { ++completed; }));
    frames(c.framesBeforeKill);
    EXPECT_TRUE(h.isActive());
    const float stood = x(o);
    h.kill();
    EXPECT_FALSE(h.isActive());
    // Three seconds, longer than the delayed case's one second of delay plus one of movement, so a
    // tween that survived the kill would show itself.
    frames(180);
    EXPECT_EQ(x(o), stood);
    EXPECT_EQ(completed, 0);
    h.kill();  // again, after it ended: nothing
    EXPECT_EQ(tw.activeCount(), 0u);
    o.destroy();
    frames(1);
  }
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereItsTargetIsWhenTheDelayEnds) {
  Object& o = make("o");
  tw.moveLocal(o, {10, 0, 0}, 1).ease(Ease::Linear).delay(1);
  frames(30);
  o.transform().setLocalPosition({5, 0, 0});  // moved by the game during the delay
  frames(30);
  EXPECT_EQ(x(o), 5) << "untouched during the delay";
  frames(30);
  // Half way from 5 to 10. Had the start been read when the tween was made, this would be half way
  // from 0 to 10, which is 5.
  EXPECT_NEAR(x(o), 7.5f, 1e-4);
  frames(30);
  EXPECT_EQ(x(o), 10);
}

TEST_F(TweenTest, ARotorTurnsTheSameWayRoundThroughAFullTurn) {
  // The last goal is the starting rotation again. From 270 degrees the rotor has to go on through
  // 360, not back through the three quarters it has already turned.
  const Vec3 goals[] = {{0, 0, 90}, {0, 0, 180}, {0, 0, 270}, {0, 0, 0}};
  // Declared outside the table because the callbacks call it by reference while the frames run,
  // long after start has returned.
  std::function<void(int)> chain;  // starts quarter i
  struct Case {
    const char* name;
    std::function<void(TweenMaker&, Object&)> start;
  };
  const Case cases[] = {
      // Each quarter started by the callback of the one before, as game code chains them.
      {"local Euler goals chained by callbacks",
       [&](TweenMaker& m, Object& o) {
         chain = [&m, &o, &goals, &chain](int i) {
           if (i == 4) return;
           // The index is copied, since this call has returned by the time the callback runs. The
           // chain stops when i reaches 4, after the last goal.
           m.rotateLocal(o, goals[i], 0.5f).ease(Ease::InOutSine).onComplete([&chain, i] { chain(i + 1); });
         };
         chain(0);
       }},
      {"world quaternion goals in a sequence",
       [&](TweenMaker& m, Object& o) {
         // The local Sequence goes away when start returns, yet its parts must keep running: it
         // refers to the sequence and does not own it.
         Sequence s = m.sequence();
         for (const Vec3& g : goals) s.rotateWorld(o, quatFromEuler(g), 0.5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = make("rotor");
    c.start(tw, o);
    float turned = 0;
    float last = o.transform().eulerAngles().z;
    // Four quarters of 0.5 s need about 120 frames. The limit of 150 keeps a tween that does not
    // end from hanging the test, and the active count after the loop then reports it.
    for (int f = 0; f < 150 && tw.activeCount() > 0; ++f) {
      frames(1);
      const float now = o.transform().eulerAngles().z;
      // Brings the change of angle into 0 to 360, so passing zero counts as forward: from 350 to 5
      // is 15. A small turn backwards, say by 1 degree, becomes 359 and fails the check below, as
      // does a frame without movement.
      const float step = std::fmod(now - last + 360.0f, 360.0f);
      EXPECT_TRUE(step > 0 && step < 180) << "frame " << f << ": " << last << " -> " << now;
      turned += step;
      last = now;
    }
    EXPECT_EQ(tw.activeCount(), 0u);
    EXPECT_NEAR(turned, 360, 1e-2);
    EXPECT_NEAR(o.transform().eulerAngles().z, 0, 1e-2);
    o.destroy();
    frames(1);
  }
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  struct Case {
    const char* name;
    std::function<TweenHandle(TweenMaker&, Object&)> start;
  };
  const Case cases[] = {
      {"running", [](TweenMaker& m, Object& o) { return m.moveLocal(o, {1, 0, 0}, 1); }},
      {"in its delay", [](TweenMaker& m, Object& o) { return m.moveLocal(o, {1, 0, 0}, 1).delay(5); }},
      {"fading a component", [](TweenMaker& m, Object& o) { return m.fade(o.addComponent<Swatch>(), 0, 1); }},
      {"shaking", [](TweenMaker& m, Object& o) { return m.shakePosition(o, 1, 1); }},
      {"in a sequence", [](TweenMaker& m, Object& o) {
         Sequence s = m.sequence();
         s.moveLocal(o, {1, 0, 0}, 0.1f);
         s.moveLocal(o, {2, 0, 0}, 1);
         // Returns the handle of the whole sequence, so the completion callback added below
         // belongs to the sequence and not to one of its parts.
         return s.handle();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = make("doomed");
    int completed = 0;
    TweenHandle h = c.start(tw, o).onComplete([&] { ++completed; });
    // By frame 20 the sequence is past its 0.1 s first part and into the second, while the delayed
    // tween still has most of its 5 s to wait.
    frames(20);
    o.destroy();
    frames(2);
    EXPECT_FALSE(h.isActive());
    frames(100);
    EXPECT_EQ(completed, 0);
    // Matters most for the delayed tween, whose 5 s have not passed even now: it must have been
    // dropped because its target is gone, not because its time came.
    EXPECT_EQ(tw.activeCount(), 0u);
  }
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  Object& o = make("o");
  tw.moveLocal(o, {1, 0, 0}, 1).ease(Ease::Linear);
  frames(30);
  engine.clock().setTimeScale(0);
  frames(300);
  EXPECT_NEAR(x(o), 0.5f, 1e-4);
  engine.clock().setTimeScale(0.5);
  // At half speed 30 frames add 0.25 s, which takes the move from 0.5 to 0.75; the last 15 frames
  // at full speed add the other quarter.
  frames(30);
  EXPECT_NEAR(x(o), 0.75f, 1e-4);
  engine.clock().setTimeScale(1);
  frames(15);
  EXPECT_EQ(x(o), 1);
}

TEST_F(TweenTest, ATweenKeepsRunningOnAnInactiveObject) {
  Object& parent = make("parent");
  Object& o = make("o", {}, &parent);
  tw.moveLocal(o, {1, 0, 0}, 0.5f);
  // Switched off before the tween has had a single step, so the whole move happens while the
  // object is inactive. Whoever wants it to stop has to kill it, as a component can do in
  // onDisabled.
  parent.setActive(false);
  frames(30);
  EXPECT_EQ(x(o), 1);
}

// The handle and the queue are declared outside the inner block, so they outlive the engine that
// made the tween. That is why the test creates its own engine and does not use the fixture's.
TEST(TweenHandles, StaySafeOnceTheEngineIsGone) {
  TweenHandle h;
  TweenQueue queue;
  {
    Engine engine;
    Object& o = engine.scene().createObject("o");
    h = queue.add(tweens(engine).moveLocal(o, {1, 0, 0}, 1));
    engine.runFrames(2);
    EXPECT_TRUE(h.isActive());
  }
  EXPECT_FALSE(h.isActive());
  h.kill();
  // Each setter on an ended tween must do nothing and still return a handle, or the chain would
  // break at its second link.
  h.delay(1).ease(Ease::Linear).onComplete([] {});
  queue.killAll();
}

}  // namespace
}  // namespace dw::test
