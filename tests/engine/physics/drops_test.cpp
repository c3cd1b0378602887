// The water check: 300 drops poured into a basin settle calmly, and a capsule boat floats on them.

#include "tests/engine/physics/physics_fixture.h"

namespace dw::test {
namespace {

TEST_F(PhysicsTest, ThreeHundredDropsSettleAndCarryTheBoat) {
  constexpr float halfWidth = 4.0f;
  box("Floor", {0, -0.5f, 0}, {2 * halfWidth + 2, 1, 1});
  box("WallL", {-halfWidth - 0.5f, 6, 0}, {1, 14, 1});
  box("WallR", {halfWidth + 0.5f, 6, 0}, {1, 14, 1});
  Object& water = scene.createObject("Water");
  std::vector<Object*> drops;
  for (int i = 0; i < 300; ++i) {
    const float x = -halfWidth + 0.3f + 0.52f * static_cast<float>(i % 15) + 0.1f * static_cast<float>((i / 15) % 2);
    const float y = 0.3f + 0.55f * static_cast<float>(i / 15);
    Object& d = ball("Drop", {x, y, 0}, 0.25f, 0.2f, &water);
    body(d).setDrag(0.1f);
    d.getComponent<SphereCollider>()->setFriction(0.1f);
    drops.push_back(&d);
  }
  Object& boat = scene.createObject("Boat");
  boat.transform().setPosition({0.3f, 13.5f, 0});
  RigidBody& hull = boat.addComponent<RigidBody>();
  hull.setFreezePosition(false, false, true);
  hull.setFreezeRotation(true, true, false);
  hull.setDrag(0.5f);
  hull.setAngularDrag(2.0f);
  CapsuleCollider& cap = boat.addComponent<CapsuleCollider>();
  cap.setRadius(0.4f);
  cap.setHeight(2.0f);
  cap.setAxis(CapsuleAxis::X);

  engine.runFor(6.0);

  float meanSpeed = 0, top = 0;
  for (Object* d : drops) {
    const Vec3 p = d->transform().position();
    EXPECT_GT(p.y, 0.2f);  // nothing fell through the floor
    EXPECT_LT(std::abs(p.x), halfWidth - 0.2f);  // or out through the walls
    meanSpeed += glm::length(body(*d).velocity()) / static_cast<float>(drops.size());
    top = std::max(top, p.y);
  }
  EXPECT_LT(meanSpeed, 0.05f);
  const float boatY = boat.transform().position().y;
  EXPECT_GT(boatY, 5.0f);        // well above its radius: on the pile, not on the floor
  EXPECT_GT(boatY, top - 1.0f);  // near the surface
  EXPECT_LT(glm::length(hull.velocity()), 0.05f);
  EXPECT_LT(std::abs(boat.transform().position().x), halfWidth);
}

// Drops a stage places at one point overlap all at once: every pair would be tested and kept, so cost and
// memory grew as the square of their number. Past a few dozen on one point the rest stay out of physics.
TEST_F(PhysicsTest, DropsPlacedAtOnePointCostInProportionToTheirNumber) {
  for (int n : {250, 500}) {
    SCOPED_TRACE(n);
    logLines.clear();
    Engine e(engine.log());  // its lines reach the fixture's listener
    Scene& s = e.scene();
    Object& floor = s.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({40, 1, 1});
    for (int i = 0; i < n; ++i) {
      Object& d = s.createObject("Drop");
      d.transform().setPosition({0, 2, 0});
      RigidBody& rb = d.addComponent<RigidBody>();
      rb.setMass(0.2f);
      rb.setFreezePosition(false, false, true);
      rb.setFreezeRotation(true, true, true);
      d.addComponent<SphereCollider>().setRadius(0.25f);
    }
    std::size_t most = 0;
    for (int step = 0; step < 60; ++step) {
      e.frame(1.0 / 60.0);
      most = std::max(most, PhysicsWorld::of(s).pairCount());
    }
    EXPECT_LT(most, 40u * static_cast<std::size_t>(n));  // all at one point: n² / 2 pairs
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("on top of one another") != std::string::npos; }),
              1);
  }
}

}  // namespace
}  // namespace dw::test
