// What a restart (stage off and on, then Reset) puts back: places and motion, first parents for layer 16,
// used-up drops and fire balls, hidden groups, and ice blocks within their parents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "game/world/fire_ball.h"
#include "game/world/save_ice_water.h"
#include "game/world/save_position.h"
#include "game/world/save_water_position.h"
#include "game/world/water_physics_control.h"
#include "tests/game/world/world_test_support.h"

using namespace dw::game;

namespace {

using world_test::box;
using world_test::drop;
using world_test::World;

// Compares each axis on its own, so the tolerance is per component and not a distance.
void expectNear(const dw::Vec3& a, const dw::Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The inverse of a times b is the turn that leads from a to b, and its angle is given in degrees.
// Normalizing first keeps rounding errors in the product from distorting the angle.
float angleBetween(const dw::Quat& a, const dw::Quat& b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST(StageReset, MovedObjectsAreBackWhereTheyStoodAndAtRest) {
  for (const bool withBody : {true, false}) {
    SCOPED_TRACE(withBody ? "with a rigid body" : "without one");
    World w;
    dw::Object& group = w.stage().createChild("Group");
    group.transform().setLocalPosition({1, 1, 0});
    // The crate's place is local to the group: (1, 1, 0) + (2, 3, 0) puts it at (3, 4, 0) in the
    // world, the point checked before and after the restart.
    dw::Object& thing = box(group, "Crate", {2, 3, 0}, {0.5f, 0.5f, 0.5f});
    thing.transform().setLocalEulerAngles({0, 0, 30});
    if (withBody) thing.addComponent<dw::RigidBody>();
    SavePosition& keeper = thing.addComponent<SavePosition>();
    w.start();
    if (withBody) {
      world_test::body(thing).setAngularVelocity({0, 0, 2});
      w.run(1);  // falls and spins
    } else {
      // Nothing moves an object without a body, so the test shifts it by hand, about 8 units from
      // its first place.
      thing.transform().setPosition({-4, 0, 0});
      thing.transform().setLocalEulerAngles({0, 0, 80});
    }
    ASSERT_GT(glm::distance(thing.transform().position(), dw::Vec3(3, 4, 0)), 1);

    w.restart();
    expectNear(thing.transform().position(), {3, 4, 0});
    EXPECT_LT(angleBetween(thing.transform().localRotation(), dw::quatFromEuler({0, 0, 30})), 0.01f);
    EXPECT_EQ(thing.parent(), &group);
    // The keeper has to work without a body too, and its rb then stays null.
    EXPECT_EQ(keeper.rb.get() != nullptr, withBody);
    if (withBody) {
      EXPECT_FLOAT_EQ(glm::length(world_test::body(thing).velocity()), 0);
      EXPECT_FLOAT_EQ(glm::length(world_test::body(thing).angularVelocity()), 0);
    }
  }
}

// Both layers get their world position back, but only returnLayer also changes the parent. On
// layer 0 the bar stays under the carrier, which by then stands at (-5, 1, 0) turned by 45
// degrees, so writing the first local position back there would miss (1, 2, 0).
TEST(StageReset, OnlyLayer16GoesBackUnderItsFirstParent) {
  for (const int layer : {SavePosition::returnLayer, 0}) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    World w;
    dw::Object& bars = w.stage().createChild("Bars");
    dw::Object& bar = box(bars, "Bar", {1, 2, 0}, {2, 0.2f, 1});
    bar.setLayer(layer);
    bar.transform().setLocalEulerAngles({0, 0, 10});
    bar.addComponent<SavePosition>();
    dw::Object& carrier = w.stage().createChild("Carrier");
    carrier.transform().setLocalPosition({-3, 0, 0});
    carrier.transform().setLocalEulerAngles({0, 0, 45});
    w.start();
    bar.setParent(&carrier);  // a carrier takes the bar along, and moves
    carrier.transform().setLocalPosition({-5, 1, 0});

    w.restart();
    expectNear(bar.transform().position(), {1, 2, 0});
    if (layer == SavePosition::returnLayer) {
      EXPECT_EQ(bar.parent(), &bars);
      // Its first showing, rotation included, whatever the carrier's turn.
      EXPECT_LT(angleBetween(bar.transform().rotation(), dw::quatFromEuler({0, 0, 10})), 0.01f);
    } else {
      EXPECT_EQ(bar.parent(), &carrier);
    }
  }
}

TEST(StageReset, UsedUpDropsAndFireBallsComeBackAndOnlyActiveOffHidesAGroupAgain) {
  struct Case {
    bool activeOff;
    bool startsHidden;
    bool hiddenAfter;
  };
  // The second and third cases both start hidden and differ only in activeOff, which shows that
  // the flag, and not the hidden start, decides whether a restart hides the group.
  for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, true}}) {
    SCOPED_TRACE(std::string(c.activeOff ? "activeOff" : "no activeOff") + (c.startsHidden ? ", starts hidden" : ""));
    World w;
    dw::Object& fires = w.stage().createChild("Fires");
    fires.addComponent<SaveWaterPosition>();
    dw::Object& ball = fires.createChild("Fire ball");
    ball.setTag("FireBall");
    ball.addComponent<dw::SphereCollider>().setRadius(0.5f);
    ball.addComponent<FireBall>();
    dw::Object& water = w.stage().createChild("Water");
    water.setActive(!c.startsHidden);
    water.addComponent<SaveWaterPosition>().activeOff = c.activeOff;
    std::vector<dw::Object*> drops;
    // The drops start at heights 1.5, 2.3 and 3.1 above the ball, so they reach it one after
    // another and all three are counted.
    for (int i = 0; i < 3; ++i) drops.push_back(&drop(water, {0, 1.5f + 0.8f * static_cast<float>(i), 0}));
    for (dw::Object* d : drops) d->addComponent<SavePosition>();
    w.start();
    water.setActive(true);  // a water switch shows the water
    w.run(2);
    ASSERT_FALSE(ball.activeSelf()) << "three drops put it out";
    for (dw::Object* d : drops) ASSERT_FALSE(d->activeSelf());

    w.restart();
    EXPECT_TRUE(ball.activeInScene());
    // Asks for each drop's own switch, because with activeOff the group above them is hidden again
    // and the drops would not count as active in the scene.
    for (dw::Object* d : drops) EXPECT_TRUE(d->activeSelf());
    EXPECT_EQ(!water.activeSelf(), c.hiddenAfter);
    water.setActive(true);  // shown again by its switch, if hidden
    expectNear(drops[2]->transform().position(), {0, 3.1f, 0});
    // The group was shown again just before this restart. The same result as the first time means
    // that the showing did not replace what the keeper goes by.
    w.restart();
    EXPECT_EQ(!water.activeSelf(), c.hiddenAfter) << "at every restart";
  }
}

TEST(StageReset, AnIceBlockReturnsWithinItsParentAtRestWhereTheStageFirstShowedIt) {
  World w;
  dw::Object& group = w.stage().createChild("Ice group");
  group.transform().setLocalPosition({0, 2, 0});
  dw::Object& block = box(group, "Ice", {1, 1, 0}, {1, 1, 1});
  block.addComponent<dw::RigidBody>();
  SaveIceWater& keeper = block.addComponent<SaveIceWater>();
  w.start();
  w.run(0.1);  // falling since the stage's first physics step
  // Not where the first step had taken it: the stage first shows the block at its loaded place.
  expectNear(keeper.startPos, {1, 1, 0}, 1e-5f);
  // Adds a spin to the fall, so that the restart has both a turn and an angular velocity to undo.
  world_test::body(block).setAngularVelocity({0, 0, 3});
  w.run(0.5);
  // With the group moved, the local and world places differ: local (1, 1, 0) is now (5, 3, 0) in
  // the world, where it was (1, 3, 0) at first. The check after the restart therefore passes only
  // if the place is kept relative to the parent.
  group.transform().setLocalPosition({4, 2, 0});  // the group moved meanwhile
  const dw::Vec3 before = block.transform().localPosition();
  ASSERT_LT(before.y, 0.5f);

  w.restart();
  expectNear(block.transform().localPosition(), {1, 1, 0}, 1e-5f);
  EXPECT_LT(angleBetween(block.transform().rotation(), dw::identityRotation()), 0.01f);
  expectNear(world_test::body(block).velocity(), {0, 0, 0}, 1e-5f);
  expectNear(world_test::body(block).angularVelocity(), {0, 0, 0}, 1e-5f);
}

// A melt's drop is made at the top of the scene and then put under its water, as WaterFill does.
TEST(StageReset, AMeltDropPutUnderItsWaterAfterItWasMadeReturnsToItsPlaceThere) {
  World w;
  dw::Object& water = w.stage().createChild("Ice Water");
  water.transform().setLocalPosition({2, 3, 0});
  w.start();
  w.run(0.1);
  dw::Object& drop = w.engine().scene().createObject("Ice Drop");
  drop.transform().setPosition({2.5f, 3.25f, 0});
  drop.addComponent<dw::SphereCollider>();
  drop.addComponent<dw::RigidBody>();
  drop.addComponent<SaveIceWater>();
  // The second argument keeps the world place, so under the water at (2, 3, 0) the drop's local
  // place becomes (0.5, 0.25, 0). A keeper that held on to the (2.5, 3.25, 0) it had as a root
  // would bring the drop back at (4.5, 6.25, 0).
  drop.setParent(&water, true);
  w.run(0.5);
  ASSERT_LT(drop.transform().position().y, 2.5f) << "it fell";
  w.restart();
  expectNear(drop.transform().position(), {2.5f, 3.25f, 0});
  expectNear(world_test::body(drop).velocity(), {0, 0, 0}, 1e-5f);
}

// No frame runs between adding the keeper and switching the block off, so nothing that waits for a
// first frame has happened yet. Switching off must then leave the block at (3, 2, 0) and not move
// it to a start place that was never recorded.
TEST(StageReset, AnIceBlockSwitchedOffBeforeItsFirstFrameStaysPut) {
  World w;
  w.start();
  dw::Object& block = w.stage().createChild("Ice");
  block.transform().setLocalPosition({3, 2, 0});
  block.addComponent<SaveIceWater>();
  block.setActive(false);  // gone again in the frame it came
  expectNear(block.transform().localPosition(), {3, 2, 0});
}

}  // namespace
