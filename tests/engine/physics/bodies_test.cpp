// Rigid bodies: resting, forces, axis locks, switching kinematic, stepping rules, determinism, bad data.

#include <cmath>

#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace dw::test {
namespace {

using Bodies = PhysicsTest;

// A box centred at y = -0.5 and a ball dropped on it from y = 3.
struct RestCase {
  const char* name;
  Vec3 boxSize;
  float boxTurn;  // degrees about z
  float radius;
  // The box's centre plus half its height once turned: -0.5 + 0.05 = -0.45 for the thin plank. The
  // upright box is 6 high but turned by 90 degrees, so its height becomes 1 and its top 0.
  float top;  // height of the box's upper face
};
// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class Resting : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Resting, SphereDroppedOnBoxComesToRestOnItsUpperFace) {
  const RestCase& c = GetParam();
  Object& floor = box("Floor", {0, -0.5f, 0}, c.boxSize);
  floor.transform().setRotation(quatFromEuler({0, 0, c.boxTurn}));
  Object& b = ball("Ball", {0.3f, 3, 0}, c.radius, 1.0f);
  engine.runFor(4.0);
  // The ball's centre rests one radius above the face: -0.45 + 0.25 = -0.2 on the plank. The x
  // check shows that it landed without being pushed sideways.
  EXPECT_NEAR(b.transform().position().y, c.top + c.radius, 0.02f);
  EXPECT_NEAR(b.transform().position().x, 0.3f, 0.01f);
  EXPECT_LT(glm::length(body(b).velocity()), 0.01f);
  EXPECT_TRUE(body(b).isSleeping());
}

INSTANTIATE_TEST_SUITE_P(Physics, Resting,
                         ::testing::Values(RestCase{"ThickFloor", {6, 1, 1}, 0, 0.5f, 0},
                                           RestCase{"DropOnAThinPlank", {6, 0.1f, 1}, 0, 0.25f, -0.45f},
                                           RestCase{"TurnedUpright", {1, 6, 1}, 90, 0.25f, 0},
                                           RestCase{"TurnedOver", {6, 1, 1}, 180, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  ForceMode mode;
  Vec3 push;
  float mass;
  // A force acts for one step of 1/60 s, so 12 / 2 / 60 = 0.1. An impulse is divided by the mass
  // alone, so 3 / 0.5 = 6.
  Vec3 expectedVelocity;
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ForceModes, VelocityChangeMatchesTheMode) {
  const PushCase& c = GetParam();
  Object& o = ball("Ball", {0, 0, 0}, 0.25f, c.mass);
  body(o).setUseGravity(false);
  // With gravity off and all three axes free, the push is the only thing that can change the
  // velocity.
  body(o).setFreezePosition(false, false, false);
  engine.runFrames(1);  // in the world, at rest
  body(o).addForce(c.push, c.mode);
  engine.runFrames(1);
  EXPECT_NEAR(glm::length(body(o).velocity() - c.expectedVelocity), 0.0f, 1e-4f) << c.name;
  engine.runFrames(2);  // a force acts through one step only
  EXPECT_NEAR(glm::length(body(o).velocity() - c.expectedVelocity), 0.0f, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(PushCase{"force", ForceMode::Force, {12, 0, 0}, 2.0f, {12.0f / 2.0f / 60.0f, 0, 0}},
                      PushCase{"impulse", ForceMode::Impulse, {0, 3, 0}, 0.5f, {0, 6, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, FrozenZKeepsBodiesInThePlaneThroughPushesAndSlantedHits) {
  // A slanted floor whose normal leans towards +z would push a free ball out of the plane.
  Object& slope = box("Slope", {0, -0.5f, 0}, {6, 1, 6});
  slope.transform().setEulerAngles({25, 0, 10});
  Object& a = ball("A", {0, 2, 0});
  Object& b = ball("B", {0.1f, 3, 0});
  // Both balls are given motion along the frozen axis, one by its velocity and one by an impulse,
  // so the lock has to hold against direct writes as well as against contacts.
  body(a).setVelocity({1, 0, 4});
  body(b).addForce({0, 0, 2}, ForceMode::Impulse);
  engine.runFor(2.0);
  for (Object* o : {&a, &b}) {
    EXPECT_FLOAT_EQ(o->transform().position().z, 0.0f) << o->name();
    EXPECT_FLOAT_EQ(body(*o).velocity().z, 0.0f) << o->name();
  }
  EXPECT_LT(a.transform().position().y, 2.0f);  // it did fall and slide
}

// A sleeping body is not moved, so losing the support has to wake the pile: the ball that touched
// the shelf and also the one that touched only that ball.
TEST_F(Bodies, APileAsleepOnASupportFallsWhenTheSupportIsSwitchedOffOrDestroyed) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off");
    Object& shelf = box("Shelf", {0, 2, 0}, {3, 0.2f, 1});
    Object& floor = box("Floor", {0, -0.5f, 0}, {8, 1, 1});
    // The shelf's top is at 2 + 0.1 = 2.1, so a ball of radius 0.25 at 2.35 just touches it. The
    // upper one starts a little above the lower.
    Object& lower = ball("Lower", {0, 2.35f, 0}, 0.25f, 0.2f);
    Object& upper = ball("Upper", {0.05f, 2.9f, 0}, 0.25f, 0.2f);
    engine.runFor(4.0);
    // Without this the balls might still be awake, and falling would prove nothing about waking
    // them.
    ASSERT_TRUE(body(lower).isSleeping());
    ASSERT_TRUE(body(upper).isSleeping());
    if (destroy) shelf.destroy();
    else shelf.getComponent<BoxCollider>()->setEnabled(false);
    engine.runFor(1.5);
    EXPECT_LT(lower.transform().position().y, 0.5f) << "the ball that lay on it";
    EXPECT_LT(upper.transform().position().y, 1.0f) << "the ball that lay on that one";
    // The second round builds the same pile in the same scene, so the first must be gone. The
    // shelf is skipped when the round has already destroyed it, and the frame at the end runs
    // before anything new is put in its place.
    for (Object* o : {&floor, &lower, &upper}) o->destroy();
    if (!destroy) shelf.destroy();
    engine.runFrames(1);
  }
}

TEST_F(Bodies, ABodyTurnedOnlyByCodeEveryFrameStillRestsOnTheFloor) {
  // The boat rocks by a tween of its rotation: with every turn frozen, contacts cannot spin it up and the
  // rotation written each frame is the only one it has.
  box("Floor", {0, -0.5f, 0}, {8, 1, 1});
  Object& hull = scene.createObject("Hull");
  hull.transform().setPosition({0, 0.6f, 0});
  RigidBody& rb = hull.addComponent<RigidBody>();
  rb.setFreezePosition(false, false, true);
  rb.setFreezeRotation(true, true, true);
  auto& capsule = hull.addComponent<CapsuleCollider>();
  capsule.setRadius(0.4f);
  capsule.setHeight(2.0f);
  capsule.setAxis(CapsuleAxis::X);
  for (int frame = 0; frame < 240; ++frame) {
    // Written before each frame, as a tween would do, so physics meets a changed rotation at every
    // step for four seconds.
    hull.transform().setLocalEulerAngles({0, 0, 3.0f * std::sin(static_cast<float>(frame) * 0.05f)});
    engine.frame(1.0 / 60);
  }
  EXPECT_NEAR(hull.transform().position().y, 0.4f, 0.05f) << "resting on the floor, not sunk into it";
  // The last angle written is 3 * sin(11.95), about -1.73 degrees. It is read back as 358.27,
  // hence the 360 in the expected value.
  EXPECT_NEAR(hull.transform().eulerAngles().z, 360.0f + 3.0f * std::sin(239 * 0.05f), 0.01f) << "as the code left it";
}

TEST_F(Bodies, KinematicSwitchFreezesAndReleasesWhileRunning) {
  box("Floor", {0, -0.5f, 0}, {8, 1, 1});
  Object& a = ball("A", {0, 4, 0});
  engine.runFor(0.3);
  body(a).setIsKinematic(true);
  // Taken in mid-fall, so the speed the ball had must not carry it on once it is kinematic.
  const float frozenAt = a.transform().position().y;
  engine.runFor(1.0);
  EXPECT_FLOAT_EQ(a.transform().position().y, frozenAt);
  // Code moves a kinematic body; physics leaves it where it was put.
  a.transform().setPosition({1, 3, 0});
  engine.runFor(0.5);
  EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(a.transform().position().y, 3.0f, 1e-4f);
  // From here it falls again from where the code put it, down to its radius of 0.25 above the
  // floor, still at x = 1.
  body(a).setIsKinematic(false);
  engine.runFor(2.0);
  EXPECT_NEAR(a.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(a.transform().position().x, 1.0f, 0.01f);
}

TEST_F(Bodies, MassChangeWhileRunningTakesEffectAtOnce) {
  Object& o = ball("Ball", {0, 0, 0}, 0.25f, 1.0f);
  body(o).setUseGravity(false);
  engine.runFrames(1);
  body(o).setMass(4.0f);
  body(o).addForce({8, 0, 0}, ForceMode::Impulse);
  // Read without running a frame, so both calls act at once: 8 / 4 = 2, where the old mass would
  // have given 8.
  EXPECT_NEAR(body(o).velocity().x, 2.0f, 1e-5f);
}

TEST_F(Bodies, DragSlowsAsDocumented) {
  Object& o = ball("Ball", {0, 0, 0});
  body(o).setUseGravity(false);
  body(o).setDrag(0.5f);
  body(o).setVelocity({4, 0, 0});
  engine.runFor(2.0);
  // Drag takes off speed in proportion to the speed, which gives exponential decay: 4 * exp(-1) is
  // about 1.47 after two seconds.
  EXPECT_NEAR(body(o).velocity().x, 4.0f * std::exp(-0.5f * 2.0f), 0.01f);
}

// A step is 1/60 s of game time. Three frames of 1/120 s make one and a half steps: one is run and
// the half is carried, so the fourth frame completes the second.
TEST_F(Bodies, StepsFollowGameTimeCappedAndCarried) {
  Object& o = ball("Ball", {0, 10, 0});
  PhysicsWorld& w = world();
  engine.runFrames(3, 120);  // half a step a frame: one step every other frame
  EXPECT_EQ(w.stepCount(), 1u);
  engine.runFrames(1, 120);
  EXPECT_EQ(w.stepCount(), 2u);
  // With time stopped, no step is due, and the ball must not drift either.
  engine.clock().setTimeScale(0.0);
  const Vec3 before = o.transform().position();
  engine.runFrames(10);
  EXPECT_EQ(w.stepCount(), 2u);
  EXPECT_EQ(o.transform().position(), before);
  engine.clock().setTimeScale(1.0);
  engine.frame(0.25);  // a stall: 15 steps are due, 5 are run
  EXPECT_EQ(w.stepsLastAdvance(), 5);
}

TEST_F(Bodies, SameInputsGiveTheSameResult) {
  // Builds a fresh engine for each run, so nothing can carry over from the first to the second.
  auto run = [](std::vector<Vec3>& out) {
    Engine e;
    Scene& s = e.scene();
    Object& floor = s.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({4, 1, 1});
    for (int i = 0; i < 40; ++i) {
      Object& d = s.createObject("Drop");
      // Eight columns and five rows. The columns are 0.37 apart while the balls are 0.5 wide, so
      // neighbours overlap from the start and many contacts have to be solved, which is where a
      // difference in order would show.
      d.transform().setPosition({-1.5f + 0.37f * static_cast<float>(i % 8), 1.0f + 0.6f * static_cast<float>(i / 8), 0});
      RigidBody& rb = d.addComponent<RigidBody>();
      rb.setFreezePosition(false, false, true);
      d.addComponent<SphereCollider>().setRadius(0.25f);
    }
    e.runFor(2.0);
    // Starts at 1 because root 0 is the floor, which was created first.
    for (std::size_t i = 1; i < s.rootCount(); ++i) out.push_back(s.root(i)->transform().position());
  };
  std::vector<Vec3> first, second;
  run(first);
  run(second);
  ASSERT_EQ(first.size(), 40u);
  // Compared exactly, without a tolerance: the smallest difference in any position counts.
  EXPECT_EQ(first, second);
}

TEST_F(Bodies, BadValuesGetOneLogLineAndASafeValue) {
  box("Floor", {0, -0.5f, 0}, {6, 1, 1});
  Object& o = ball("Ball", {0, 2, 0});
  o.getComponent<SphereCollider>()->setRadius(-1.0f);
  body(o).setMass(0.0f);
  engine.runFor(2.0);
  // Two seconds of steps still give only two lines, one for each bad value and not one for each
  // step.
  ASSERT_EQ(logLines.size(), 2u);
  EXPECT_NE(logLines[0].find("SphereCollider on \"Ball\": radius"), std::string::npos) << logLines[0];
  EXPECT_NE(logLines[1].find("RigidBody on \"Ball\": mass"), std::string::npos) << logLines[1];
  EXPECT_NEAR(o.transform().position().y, 0.01f, 0.02f);  // a tiny ball, still resting on the floor
}

}  // namespace
}  // namespace dw::test
