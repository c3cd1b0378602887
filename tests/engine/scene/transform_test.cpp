// Local and world poses, re-parenting, Euler angles, and the scene's look-ups.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {

::testing::AssertionResult near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  // Each component must differ by less than eps on its own, so the tolerance is absolute, and a
  // NaN component fails the comparison.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Angles in degrees: what goes in, and the equivalent expected back after a trip through a
// quaternion.
struct EulerCase {
  Vec3 in, out;
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

// A quaternion keeps no count of whole turns, so the angles come back in one fixed range: -90
// returns as 270 and 450 as 90. near does not wrap around, so a result of 359.999 where 0 is
// expected would fail.
TEST_P(EulerAngles, ReadBackInZeroTo360) {
  const auto [in, out] = GetParam();
  EXPECT_TRUE(near(eulerFromQuat(quatFromEuler(in)), out, 1e-2f));
}

// With X at 90, Y and Z turn about the same axis and only their combination is defined; the last
// case settles that the whole turn is reported in Y with Z at 0.
INSTANTIATE_TEST_SUITE_P(Cases, EulerAngles,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 0, 90}, {0, 0, 90}},
                                           EulerCase{{0, 0, -90}, {0, 0, 270}}, EulerCase{{0, 0, 360}, {0, 0, 0}},
                                           EulerCase{{0, 0, 450}, {0, 0, 90}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                                           EulerCase{{-30, 200, 10}, {330, 200, 10}},
                                           EulerCase{{90, 30, 0}, {90, 30, 0}}),
                         [](const auto& info) {
                           // The input alone makes the test name, and names must be unique within
                           // a suite, so two cases may not share an input.
                           const Vec3 in = info.param.in;
                           return "X" + numberName(in.x) + "Y" + numberName(in.y) + "Z" + numberName(in.z);
                         });

TEST(EulerOrder, ZIsAppliedFirstThenXThenY) {
  // z 90 turns +x into +y; x 90 then turns +y into +z; y 90 then turns +z into +x.
  const Quat q = quatFromEuler({90, 90, 90});
  // None of the other five orders brings +x back to itself; X, then Y, then Z would leave it at
  // -z.
  EXPECT_TRUE(near(q * Vec3(1, 0, 0), Vec3(1, 0, 0)));
}

class Poses : public ::testing::Test {
 protected:
  Engine engine;
  // Bound from engine, so it must be declared after it: members are initialised in order of
  // declaration.
  Scene& scene = engine.scene();
};

TEST_F(Poses, WorldPoseFollowsTheParentChain) {
  Object& p = scene.createObject("P");
  p.transform().setLocalPosition({10, 0, 0});
  p.transform().setLocalEulerAngles({0, 0, 90});
  p.transform().setLocalScale({2, 2, 2});
  Object& c = scene.createObject("C", &p);
  c.transform().setLocalPosition({1, 0, 0});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by the parent's
  // (10, 0, 0).
  EXPECT_TRUE(near(c.transform().position(), {10, 2, 0}));
  EXPECT_TRUE(near(c.transform().eulerAngles(), {0, 0, 90}));
  c.transform().setPosition({10, 0, 0});
  EXPECT_TRUE(near(c.transform().localPosition(), {0, 0, 0}));
  EXPECT_TRUE(near(p.transform().inverseTransformPoint(p.transform().transformPoint({3, 4, 5})), {3, 4, 5}));
}

TEST_F(Poses, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Object& p = scene.createObject("P");
  p.transform().setLocalPosition({5, 5, 0});
  p.transform().setLocalEulerAngles({0, 0, 90});
  Object& a = scene.createObject("A");
  a.transform().setLocalPosition({1, 2, 3});
  Object& b = scene.createObject("B");
  b.transform().setLocalPosition({1, 2, 3});

  a.setParent(&p, true);
  EXPECT_TRUE(near(a.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(near(a.transform().eulerAngles(), {0, 0, 0}));
  b.setParent(&p, false);
  EXPECT_TRUE(near(b.transform().localPosition(), {1, 2, 3}));
  // b's kept (1, 2, 3) turns by 90 about z into (-2, 1, 3), and adding the parent's (5, 5, 0)
  // gives (3, 6, 3).
  EXPECT_TRUE(near(b.transform().position(), {3, 6, 3}));
  a.setParent(nullptr);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(scene.root(scene.rootCount() - 1), &a);
  // Without a second argument the world pose is kept; keeping the local one would have put it at
  // (-3, 4, 3).
  EXPECT_TRUE(near(a.transform().position(), {1, 2, 3}));
}

TEST_F(Poses, LookUpsSeeOnlyWhatIsActiveInTheScene) {
  struct Mark : Component {};
  Object& root = scene.createObject("Root");
  Object& on = scene.createObject("Same", &root);
  on.addComponent<Mark>();
  Object& off = scene.createObject("Off", &root);
  off.addComponent<Mark>();
  scene.createObject("Deep", &off).addComponent<Mark>();
  off.setActive(false);
  Object& second = scene.createObject("Same");

  EXPECT_EQ(root.child(0), &on);
  EXPECT_EQ(root.child(1), &off);
  EXPECT_EQ(root.child(2), nullptr);
  EXPECT_EQ(scene.find("Same"), &on) << "depth first over the roots";
  EXPECT_EQ(scene.find("Deep"), nullptr);
  EXPECT_EQ(scene.find("Off"), nullptr);
  // Deep is active itself but sits under the inactive Off, so only the Mark on the first Same
  // counts.
  EXPECT_EQ(scene.findAll<Mark>().size(), 1u);
  EXPECT_EQ(root.getComponentsInChildren<Mark>().size(), 1u);
  // Passing true also takes in inactive objects: the first Same, Off and Deep.
  EXPECT_EQ(root.getComponentsInChildren<Mark>(true).size(), 3u);
  on.setActive(false);
  EXPECT_EQ(scene.find("Same"), &second);
  EXPECT_EQ(root.getComponentInChildren<Mark>(), nullptr);
}

}  // namespace
}  // namespace dw::test
