// Moves made outside physics: pushing bars, parents that carry bodies, re-parenting, fast drops.

#include <ostream>

#include "engine/tween/tween_system.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {

using Moves = PhysicsTest;

// The ways a bar can be moved from outside physics. The first two and the child of a moving object
// are driven by a Mover, the last by a tween.
struct BarCase {
  const char* name;
  enum { KinematicBody, StaticCollider, ChildOfMovingObject, TweenedBody } kind;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class PushingBars : public PhysicsTest, public ::testing::WithParamInterface<BarCase> {};

// The drops rest at x = 0 to 2.4 in steps of 0.6. The bar goes from x = -1 to 2, so its front ends
// near 2.1 and must have pushed along the drops in its way.
TEST_P(PushingBars, PushDropsInsteadOfPassingThrough) {
  const BarCase& c = GetParam();
  box("Floor", {0, -0.5f, 0}, {12, 1, 1});
  std::vector<Object*> drops;
  for (int i = 0; i < 5; ++i) drops.push_back(&ball("Drop", {0.6f * static_cast<float>(i), 0.25f, 0}));
  engine.runFor(0.5);
  // A thin bar (0.2 wide) swept sideways through the drops at 2 m/s.
  Object* mover = nullptr;
  // mover is the object whose transform is changed, bar the one with the collider; they differ
  // only in the child case.
  Object* bar = nullptr;
  if (c.kind == BarCase::ChildOfMovingObject) {
    // The arm has neither body nor collider, so the bar's movement reaches physics purely through
    // the parent's transform.
    mover = &scene.createObject("Arm");
    mover->transform().setPosition({-1, 0.6f, 0});
    bar = &box("Bar", {-1, 0.6f, 0}, {0.2f, 1, 1}, mover);
  } else {
    bar = mover = &box("Bar", {-1, 0.6f, 0}, {0.2f, 1, 1});
    if (c.kind != BarCase::StaticCollider) bar->addComponent<RigidBody>().setIsKinematic(true);
  }
  if (c.kind == BarCase::TweenedBody) {
    // 3 m in 1.5 s with linear easing is the same 2 m/s that the Mover gives.
    tweens(engine).moveWorld(*bar, {2, 0.6f, 0}, 1.5f).ease(Ease::Linear);
    engine.runFor(1.5);
  } else {
    mover->addComponent<Mover>(Vec3(2, 0, 0));
    engine.runFor(1.5);
    // The bar halts before the last 0.2 s, so that the drops are measured against a bar at rest.
    mover->getComponent<Mover>()->velocity = Vec3(0);
  }
  engine.runFor(0.2);
  const float barFront = bar->transform().position().x + 0.1f;
  // Without this check a bar that never moved would pass, since the drops start out ahead of it.
  ASSERT_GT(barFront, 1.9f) << c.name;
  // Centres are compared with a radius of 0.25, so the 0.2 allows an overlap of 0.05.
  for (Object* d : drops) EXPECT_GT(d->transform().position().x, barFront + 0.2f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, PushingBars,
                         ::testing::Values(BarCase{"kinematicBody", BarCase::KinematicBody},
                                           BarCase{"staticCollider", BarCase::StaticCollider},
                                           BarCase{"childOfMovingObject", BarCase::ChildOfMovingObject},
                                           BarCase{"tweenedKinematicBody", BarCase::TweenedBody}),
                         [](const auto& info) { return std::string(info.param.name); });

class FastDrops : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// At 45 m/s a drop covers 0.75 m in 1/60 s, more than the bar's 0.2 and the drop's 0.5 together,
// so checking overlaps only at the end of such a step could miss the bar.
TEST_P(FastDrops, DoNotTunnelThroughAThinBar) {
  box("Bar", {0, 0, 0}, {3, 0.2f, 1});
  Object& d = ball("Drop", {0, 3, 0});
  body(d).setVelocity({0, -GetParam(), 0});
  engine.runFor(1.0);
  // The bar's top is at y = 0.1 and a drop lying on it has its centre at 0.35; one that went
  // through would be below zero.
  EXPECT_GT(d.transform().position().y, 0.2f) << GetParam() << " m/s";
}

INSTANTIATE_TEST_SUITE_P(Physics, FastDrops, ::testing::Values(10.0f, 25.0f, 45.0f),
                         [](const auto& info) { return "At" + numberName(info.param) + "MetresASecond"; });

TEST_F(Moves, AMovingContainerCarriesDropsThatStayTheirOwnBodies) {
  Object& cup = scene.createObject("Cup");
  cup.transform().setPosition({0, 1, 0});
  cup.addComponent<RigidBody>().setIsKinematic(true);
  BoxCollider& bottom = cup.addComponent<BoxCollider>();
  bottom.setSize({3, 0.2f, 1});
  std::vector<Object*> drops;
  for (int i = 0; i < 3; ++i) drops.push_back(&ball("Drop", {-0.6f + 0.6f * static_cast<float>(i), 1.5f, 0}, 0.25f, 0.2f, &cup));
  engine.runFor(1.0);  // settle in the cup
  EXPECT_EQ(bottom.attachedRigidBody(), &body(cup));
  // A collider belongs to the body on its own object before that of a parent, so the drops do not
  // merge into the cup.
  for (Object* d : drops) EXPECT_EQ(d->getComponent<SphereCollider>()->attachedRigidBody(), &body(*d));
  cup.addComponent<Mover>(Vec3(1, 0, 0));
  engine.runFor(1.0);
  for (Object* d : drops) {
    // Half the bottom's thickness, 0.1, plus the radius, 0.25.
    EXPECT_NEAR(d->transform().localPosition().y, 0.35f, 0.03f);  // still resting on the bottom
    // The cup is neither turned nor scaled, so world and local offsets must agree; a difference
    // would mean the drop's pose was not kept in step with its moving parent.
    EXPECT_NEAR(d->transform().position().x - cup.transform().position().x, d->transform().localPosition().x, 1e-4f);
  }
  // Shows that the cup really travelled, without which the checks above would prove little.
  EXPECT_GT(cup.transform().position().x, 0.9f);
}

TEST_F(Moves, SettingAPoseOrAParentPlacesADynamicBodyAndKeepsItsVelocity) {
  Object& holder = scene.createObject("Holder");
  holder.transform().setPosition({5, 5, 0});
  Object& d = ball("Drop", {0, 0, 0});
  body(d).setUseGravity(false);
  body(d).setVelocity({1, 0, 0});
  // One frame is run first, so the new pose is given to a body that has already been stepped.
  engine.runFrames(1);
  d.transform().setPosition({-2, 1, 0});
  engine.runFrames(1);
  // The body is placed at -2 and then takes one step at 1 m/s, which brings it to about -1.983.
  EXPECT_NEAR(d.transform().position().x, -2.0f + 1.0f / 60.0f, 1e-4f);
  d.setParent(&holder, false);  // local pose kept: the world pose jumps
  // Read after the change of parent. The local pose is about (-1.983, 1, 0), so under the holder
  // at (5, 5, 0) the drop should go on from about (3.017, 6, 0).
  const Vec3 local = d.transform().localPosition();
  engine.runFrames(1);
  EXPECT_NEAR(glm::length(d.transform().position() - (Vec3(5, 5, 0) + local + Vec3(1.0f / 60.0f, 0, 0))), 0.0f, 1e-4f);
  EXPECT_NEAR(body(d).velocity().x, 1.0f, 1e-5f);
}

// A switch's hidden drops wait switched off under a carriage that rides away, and are shown one by one at
// the spout where it now is: each must start there, not where it was switched off or first made.
TEST_F(Moves, ADropShownUnderAParentThatMovedWhileItWasOffStartsWhereThatParentNowIs) {
  for (const bool stillMoving : {false, true}) {
    SCOPED_TRACE(stillMoving ? "the parent still moving as it is shown" : "the parent halted first");
    Engine run;
    Scene& stage = run.scene();
    Object& carriage = stage.createObject("Carriage");
    carriage.transform().setPosition({-5, 2, 0});
    carriage.addComponent<RigidBody>().setIsKinematic(true);
    Object& spout = stage.createObject("Spout", &carriage);
    spout.transform().setLocalPosition({0, -0.8f, 0});
    // Half a turn about z makes the spout's up point down: the local point (0.5, 0.25, 0) lies 0.5
    // to the left of the spout and 0.25 below it.
    spout.transform().setLocalEulerAngles({0, 0, 180});
    Object& d = stage.createObject("Drop", &spout);
    d.transform().setLocalPosition({0.5f, 1.5f, 0});
    RigidBody& rb = d.addComponent<RigidBody>();
    rb.setFreezePosition(false, false, true);
    rb.setFreezeRotation(true, true, true);
    d.addComponent<SphereCollider>().setRadius(0.25f);
    run.runFrames(1);
    // The drop has been through a frame by now, so it has an old place that could wrongly come
    // back; the carriage then rides about 7 m away.
    d.setActive(false);
    Mover& ride = carriage.addComponent<Mover>(Vec3(7, 0, 0));
    run.runFor(1.0);
    if (!stillMoving) ride.velocity = Vec3(0);
    d.setActive(true);
    d.transform().setLocalPosition({0.5f, 0.25f, 0});
    // The velocity is in world space, so the spout's rotation turns 8 m/s up into 8 m/s down.
    rb.setVelocity(spout.transform().rotation() * Vec3(0, 8, 0));
    run.runFrames(1);
    ride.velocity = Vec3(0);
    // Taken after the frame, when a moving carriage may have gone 7 / 60, or about 0.117 m,
    // further than the drop's start; the 0.15 below covers that.
    const Vec3 spoutAt = spout.transform().transformPoint({0.5f, 0.25f, 0});
    // One frame of falling at 8 m/s, and at most a frame of the carriage's ride.
    EXPECT_NEAR(d.transform().position().x, spoutAt.x, 0.15f);
    EXPECT_NEAR(d.transform().position().y, spoutAt.y - 8.0f / 60.0f, 0.05f);
    run.runFor(0.5);
    EXPECT_NEAR(d.transform().position().x, spoutAt.x, 0.15f) << "it falls straight down from there";
  }
}

TEST_F(Moves, ScalingAColliderResizesItsShape) {
  box("Floor", {0, -0.5f, 0}, {6, 1, 1});
  Object& d = ball("Drop", {0, 1, 0});
  engine.runFor(1.5);
  EXPECT_NEAR(d.transform().position().y, 0.25f, 0.02f);
  // The radius becomes 0.5 while the centre is still at 0.25, so the resting drop is suddenly 0.25
  // deep in the floor and has to be pushed up to its new height.
  d.transform().setLocalScale(Vec3(2.0f));
  engine.runFor(1.5);
  EXPECT_NEAR(d.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace dw::test
