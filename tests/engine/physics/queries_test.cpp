// Ray casts and hinges.

#include "engine/physics/hinge_joint.h"
#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace dw::test {
namespace {

struct RayCase {
  const char* name;
  bool triggerInFront;
  // Handed to raycast, which passes through triggers when it is false.
  bool hitTriggers;
  bool layer2InFront;
  const char* expected;
  float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class Rays : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// Each expected distance is a box's centre less half its width: 3 - 0.5 = 2.5 for Near and 1.5 -
// 0.5 = 1 for Zone. No frame is run first, so a ray must find colliders that were only just added.
TEST_P(Rays, HitTheNearestColliderTheyLookAt) {
  const RayCase& c = GetParam();
  // Far is made before Near, so returning the first collider created would give the wrong answer.
  box("Far", {6, 0, 0}, {1, 1, 1});
  box("Near", {3, 0, 0}, {1, 1, 1});
  if (c.triggerInFront) zone("Zone", {1.5f, 0, 0}, {1, 1, 1});
  if (c.layer2InFront) box("Glass", {1.5f, 0, 0}, {1, 1, 1}).setLayer(2);
  // The direction has length 2 on purpose: the distance must still come back in metres and not in
  // multiples of it.
  const auto hit = raycast(scene, {0, 0, 0}, {2, 0, 0}, 20.0f, defaultRaycastLayers, c.hitTriggers);
  ASSERT_TRUE(hit.has_value()) << c.name;
  EXPECT_EQ(hit->object->name(), c.expected) << c.name;
  EXPECT_EQ(&hit->collider->object(), hit->object);
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
  // The ray starts at the origin and runs along x, so the hit's x equals its distance.
  EXPECT_NEAR(hit->point.x, c.distance, 1e-3f) << c.name;
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, Rays,
                         ::testing::Values(RayCase{"nearerOfTwo", false, true, false, "Near", 2.5f},
                                           RayCase{"hitsTrigger", true, true, false, "Zone", 1.0f},
                                           RayCase{"skipsTrigger", true, false, false, "Near", 2.5f},
                                           RayCase{"ignoresLayer2", false, true, true, "Near", 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaysMissBeyondTheirReachAndFindChildColliders) {
  Object& boat = scene.createObject("Boat");
  boat.transform().setPosition({0, 3, 0});
  boat.addComponent<RigidBody>().setUseGravity(false);
  box("Mast", {0, 4, 0}, {0.2f, 1, 0.2f}, &boat);
  box("Hull", {0, 3, 0}, {2, 0.5f, 1}, &boat);
  // The hull's near side is at x = -1, 4 m from the start, so a reach of 3 falls short and one of
  // 10 does not.
  EXPECT_FALSE(raycast(scene, {-5, 3, 0}, {1, 0, 0}, 3.0f).has_value());
  const auto hull = raycast(scene, {-5, 3, 0}, {1, 0, 0}, 10.0f);
  ASSERT_TRUE(hull);
  EXPECT_EQ(hull->object->name(), "Hull");
  const auto mast = raycast(scene, {-5, 4, 0}, {1, 0, 0}, 10.0f);
  ASSERT_TRUE(mast);
  EXPECT_EQ(mast->object->name(), "Mast");
  // The mast has no body of its own and resolves to its parent's.
  EXPECT_EQ(mast->collider->attachedRigidBody(), boat.getComponent<RigidBody>());
}

TEST_F(PhysicsTest, HingeHoldsFollowsItsBodyAndLetsGo) {
  Object& post = scene.createObject("Post");  // a kinematic body with no collider
  post.transform().setPosition({0, 3, 0});
  post.addComponent<RigidBody>().setIsKinematic(true);
  Object& plank = scene.createObject("Plank");
  plank.transform().setPosition({1, 3, 0});
  RigidBody& rb = plank.addComponent<RigidBody>();
  rb.setFreezePosition(false, false, true);
  rb.setFreezeRotation(true, true, false);
  plank.addComponent<BoxCollider>().setSize({2, 0.2f, 0.2f});
  HingeJoint& hinge = plank.addComponent<HingeJoint>();
  // The plank is 2 long with its centre at x = 1, so this end lies at (0, 3, 0), right on the
  // post.
  hinge.setAnchor({-1, 0, 0});
  hinge.setConnectedBody(post.getComponent<RigidBody>()->ref<RigidBody>());
  // Works out the hinged end from the plank's transform alone, so the checks do not depend on what
  // the joint reports.
  auto pin = [&] { return plank.transform().transformPoint({-1, 0, 0}); };

  engine.runFor(2.0);  // swings down, held at the post
  EXPECT_TRUE(hinge.isConnected());
  EXPECT_LT(glm::length(pin() - Vec3(0, 3, 0)), 0.05f);
  EXPECT_LT(plank.transform().position().y, 2.5f);
  post.addComponent<Mover>(Vec3(1, 0, 0));
  engine.runFor(1.0);
  // A looser limit than at rest, as the post is moving while the plank swings from it.
  EXPECT_LT(glm::length(pin() - post.transform().position()), 0.1f);

  hinge.setConnectedBody(nullptr);  // hinged to the world where it is now
  const Vec3 held = pin();
  engine.runFor(1.0);
  EXPECT_TRUE(hinge.isConnected());
  EXPECT_LT(glm::length(pin() - held), 0.05f);
  // The post's Mover is still running at 1 m/s, so a plank that no longer follows it is left about
  // 1 m behind.
  EXPECT_GT(glm::length(post.transform().position() - held), 0.9f);

  hinge.setEnabled(false);  // lets go: falls
  const float y = plank.transform().position().y;
  engine.runFor(0.5);
  EXPECT_FALSE(hinge.isConnected());
  // Half a second of free fall from rest at 9.81 m/s² is about 1.2 m.
  EXPECT_LT(plank.transform().position().y, y - 1.0f);
}

}  // namespace
}  // namespace dw::test
