// Contact and trigger reports: who hears them, how often, and handlers that change the pair they hear about.

#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace dw::test {
namespace {

using Events = PhysicsTest;

// A ball with no gravity gliding along x.
Object& glider(PhysicsTest&, Object& o, Vec3 velocity) {
  // The object must already own a RigidBody, as what ball() returns does; the pointer is used
  // without a check.
  RigidBody& rb = *o.getComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setVelocity(velocity);
  return o;
}

// The zone spans x from -0.5 to 0.5 and the ball has radius 0.25, so at 3 m/s from x = -3 it
// starts to overlap at x = -0.75, after 0.75 s, and is clear at x = 0.75, after 1.25 s. The whole
// journal is compared, so the order counts too: the zone is told before the ball.
TEST_F(Events, BallCrossingAZoneEntersAndLeavesOnce) {
  Object& z = zone("Zone", {0, 0, 0}, {1, 2, 1});
  Object& b = glider(*this, ball("Ball", {-3, 0, 0}), {3, 0, 0});
  listen(z, "zone");
  listen(b, "ball");
  engine.runFor(3.0);
  EXPECT_EQ(journal, (Journal{"zone.enter:Ball", "ball.enter:Zone", "zone.exit:Ball", "ball.exit:Zone"}));
}

struct SwitchCase {
  const char* name;
  bool onZone;           // switch the zone, or the ball
  bool wholeObject;      // deactivate the object, or switch its collider off
};
// GoogleTest finds this through the namespace of the type, so it has to stay beside the struct;
// without it a failure prints the parameter as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchingOff : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

// The ball does not move in this test, so each change in the journal comes from the switching.
// Going off must give no exit, and coming back must give one new enter to each side.
TEST_P(SwitchingOff, GoesSilentlyAndComesBackEntered) {
  const SwitchCase& c = GetParam();
  Object& z = zone("Zone", {0, 0, 0}, {2, 2, 1});
  Object& b = glider(*this, ball("Ball", {0, 0, 0}), {0, 0, 0});
  listen(z, "zone");
  listen(b, "ball");
  engine.runFor(3.0);  // long enough for the ball to fall asleep inside
  // A sleeping ball is the hard case, since nothing in its own motion would cause the pair to be
  // looked at again. The test stops here if the ball is still awake.
  ASSERT_TRUE(body(b).isSleeping());
  ASSERT_EQ(journal, (Journal{"zone.enter:Ball", "ball.enter:Zone"}));
  // Dropping the first enters lets the counts below start from zero.
  journal.clear();
  Object& target = c.onZone ? z : b;
  // The two branches have different types, so one is cast to Collider& and the other then converts
  // to the same base.
  Collider& col = c.onZone ? static_cast<Collider&>(*z.getComponent<BoxCollider>()) : *b.getComponent<SphereCollider>();
  if (c.wholeObject) target.setActive(false);
  else col.setEnabled(false);
  engine.runFor(1.0);
  EXPECT_TRUE(journal.empty()) << c.name;
  if (c.wholeObject) target.setActive(true);
  else col.setEnabled(true);
  engine.runFor(0.5);
  // Single counts leave the order of the two enters free, and the size check below rules out a
  // late exit or any other entry.
  EXPECT_EQ(count(journal, "zone.enter:Ball"), 1) << c.name;
  EXPECT_EQ(count(journal, "ball.enter:Zone"), 1) << c.name;
  EXPECT_EQ(journal.size(), 2u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchingOff,
                         ::testing::Values(SwitchCase{"zoneObject", true, true}, SwitchCase{"zoneCollider", true, false},
                                           SwitchCase{"ballObject", false, true}, SwitchCase{"ballCollider", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the zone listens, and the full comparison shows that it hears no exit when the ball inside
// it is destroyed. The reference b is not used after destroy().
TEST_F(Events, DestroyedBodyLeavesNoExit) {
  Object& z = zone("Zone", {0, 0, 0}, {2, 2, 1});
  Object& b = glider(*this, ball("Ball", {0, 0, 0}), {0, 0, 0});
  listen(z, "zone");
  engine.runFor(0.5);
  b.destroy();
  engine.runFor(0.5);
  EXPECT_EQ(journal, (Journal{"zone.enter:Ball"}));
}

// Both travellers cross the zone at 2 m/s, from x = -3 to x = 4. The zone reaches from y = -1 to
// 1, so it covers both, while their heights of 0.5 and -0.5 keep them from touching each other.
// Having a RigidBody is what makes the difference.
TEST_F(Events, KinematicBodyInAStaticZoneIsReportedButAPlainColliderIsNot) {
  Object& z = zone("Zone", {0, 0, 0}, {1, 2, 1});
  listen(z, "zone");
  Object& k = scene.createObject("Kinematic");
  k.transform().setPosition({-3, 0.5f, 0});
  k.addComponent<RigidBody>().setIsKinematic(true);
  k.addComponent<SphereCollider>().setRadius(0.25f);
  k.addComponent<Mover>(Vec3(2, 0, 0));
  Object& plain = box("Plain", {-3, -0.5f, 0}, {0.5f, 0.5f, 0.5f});  // no rigid body anywhere
  plain.addComponent<Mover>(Vec3(2, 0, 0));
  engine.runFor(3.5);
  EXPECT_EQ(journal, (Journal{"zone.enter:Kinematic", "zone.exit:Kinematic"}));
}

TEST_F(Events, ContactBeginsOncePerTouch) {
  Object& floor = box("Floor", {0, -0.5f, 0}, {6, 1, 1});
  Object& b = ball("Ball", {0, 1, 0});
  listen(floor, "floor");
  listen(b, "ball");
  engine.runFor(2.0);  // lands and rests
  EXPECT_EQ(journal, (Journal{"floor.contact:Ball", "ball.contact:Floor"}));
  // An impulse of 1.5 on a mass of 0.2 gives 7.5 m/s upwards. At 9.81 m/s² that is about 1.5 s in
  // the air, so the second landing falls within the 2 s run.
  body(b).addForce({0, 1.5f, 0}, ForceMode::Impulse);  // hop off and land again
  engine.runFor(2.0);
  // The journal was not cleared, so 2 means the first landing plus this one.
  EXPECT_EQ(count(journal, "floor.contact:Ball"), 2);
  EXPECT_EQ(count(journal, "ball.contact:Floor"), 2);
}

TEST_F(Events, ColliderOnAChildBelongsToTheBodyAndBothObjectsHear) {
  Object& floor = box("Floor", {0, -0.5f, 0}, {6, 1, 1});
  Object& boat = scene.createObject("Boat");
  boat.transform().setPosition({0, 2, 0});
  RigidBody& rb = boat.addComponent<RigidBody>();
  rb.setFreezePosition(false, false, true);
  rb.setFreezeRotation(true, true, false);
  Object& hull = scene.createObject("Hull", &boat);
  hull.transform().setLocalPosition({0.5f, 0, 0});
  CapsuleCollider& cap = hull.addComponent<CapsuleCollider>();
  cap.setRadius(0.3f);
  cap.setAxis(CapsuleAxis::X);
  listen(boat, "boat");
  listen(hull, "hull");
  listen(floor, "floor");
  engine.runFor(2.0);
  EXPECT_EQ(cap.attachedRigidBody(), &rb);
  EXPECT_EQ(count(journal, "boat.contact:Floor"), 1);
  EXPECT_EQ(count(journal, "hull.contact:Floor"), 1);
  // The floor is told the object that holds the collider, Hull, and not the object that holds the
  // body.
  EXPECT_EQ(count(journal, "floor.contact:Hull"), 1);
  // The capsule lies along x and the top of the floor is at y = 0, so at rest its centre is one
  // radius up, at 0.3.
  EXPECT_NEAR(hull.transform().position().y, 0.3f, 0.03f);  // the body fell with its child's shape
  EXPECT_NEAR(hull.transform().localPosition().x, 0.5f, 1e-4f);
}

// A zone whose enter handler does something drastic to the ball (or itself) the moment the ball falls in.
struct HandlerCase {
  const char* name;
  // Runs inside the zone's enter report, with the zone's own log and the collider that came in.
  std::function<void(EventLog& zone, Collider& ball)> act;
  int zoneExits;
  // The zone is told first, so this says whether the ball still hears its side of the pair after
  // act has run.
  int ballEnters;
};
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class DrasticHandlers : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

// The ball starts at y = 4, above the zone's top at 2.3, so the enter comes from falling in. An
// exit is expected just where the pair ends by the ball falling on through or losing its body; a
// pair ended by destroying or switching off a side ends silently, and a frozen ball stays inside.
TEST_P(DrasticHandlers, AreSafeAndMissOrRepeatNothing) {
  const HandlerCase& c = GetParam();
  box("Floor", {0, -0.5f, 0}, {6, 1, 1});
  Object& z = zone("Zone", {0, 2, 0}, {2, 0.6f, 1});
  Object& b = ball("Ball", {0, 4, 0});
  listen(b, "ball");
  listen(z, "zone").onEnterDo = c.act;
  engine.runFor(3.0);
  EXPECT_EQ(count(journal, "zone.enter:Ball"), 1) << c.name;
  EXPECT_EQ(count(journal, "zone.exit:Ball"), c.zoneExits) << c.name;
  EXPECT_EQ(count(journal, "ball.enter:Zone"), c.ballEnters) << c.name;
  // An upper bound, because in some cases the ball is gone or frozen before it can reach the
  // floor.
  EXPECT_LE(count(journal, "ball.contact:Floor"), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, DrasticHandlers,
    ::testing::Values(
        HandlerCase{"destroyOther", [](EventLog&, Collider& o) { o.object().destroy(); }, 0, 1},
        HandlerCase{"deactivateOther", [](EventLog&, Collider& o) { o.object().setActive(false); }, 0, 0},
        HandlerCase{"deactivateSelf", [](EventLog& z, Collider&) { z.object().setActive(false); }, 0, 0},
        HandlerCase{"switchOffOwnCollider", [](EventLog& z, Collider&) { z.object().getComponent<BoxCollider>()->setEnabled(false); }, 0, 0},
        HandlerCase{"freezeOther", [](EventLog&, Collider& o) { o.attachedRigidBody()->setIsKinematic(true); }, 0, 1},
        HandlerCase{"reparentOther", [](EventLog& z, Collider& o) { o.object().setParent(&z.object()); }, 1, 1},
        // Without its body the ball is a static collider, and static-static pairs do not count: it leaves.
        HandlerCase{"switchOffOtherRigidBody", [](EventLog&, Collider& o) { o.attachedRigidBody()->setEnabled(false); }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Both balls fall from the same height, so they should land together. What either handler does
// must not cost the other ball, or the floor, its report. EventLog writes its entry before it runs
// the hook, so even A's own destruction leaves its line in the journal.
TEST_F(Events, ContactHandlerMayDestroyAndDeactivateThePair) {
  Object& floor = box("Floor", {0, -0.5f, 0}, {8, 1, 1});
  Object& a = ball("A", {-1, 1, 0});
  Object& b = ball("B", {1, 1, 0});
  listen(a, "a").onContactDo = [](EventLog& self, Collider&) { self.object().destroy(); };
  listen(b, "b").onContactDo = [&](EventLog&, Collider& other) { other.object().setActive(false); };
  listen(floor, "floor");
  engine.runFor(2.0);
  EXPECT_EQ(count(journal, "a.contact:Floor"), 1);
  EXPECT_EQ(count(journal, "b.contact:Floor"), 1);
  EXPECT_EQ(count(journal, "floor.contact:A"), 1);
  EXPECT_EQ(count(journal, "floor.contact:B"), 1);  // the floor hears before B, which then switches it off
  EXPECT_FALSE(floor.activeSelf());
}

}  // namespace
}  // namespace dw::test
