// The one component of a class that its engine reaches: claimed first come, cleared when destroyed, and
// never seen by another engine of the same process.

#include "engine/runtime/shared_instance.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::test {
namespace {

class Manager : public Component, public SharedInstance<Manager> {
 protected:
  // Claiming does not displace a holder: with Managers on A and then B, the one on A stays the
  // instance.
  void onCreated() override { claimInstance(); }
};

class Forced : public Component, public SharedInstance<Forced> {
 protected:
  void onCreated() override { forceInstance(); }
};

TEST(SharedInstanceTest, FirstCreatedClaimsItAndItClearsWhenDestroyed) {
  Engine engine;
  Object& a = engine.scene().createObject("A");
  Manager& first = a.addComponent<Manager>();
  engine.scene().createObject("B").addComponent<Manager>();
  EXPECT_EQ(Manager::instance(engine), &first);
  a.destroy();
  // Destruction takes effect at the end of a frame, so one must run before the instance reads as
  // null. The Manager on B is still there but does not move up into the free place.
  engine.frame(1.0 / 60);
  EXPECT_EQ(Manager::instance(engine), nullptr);
}

TEST(SharedInstanceTest, TwoEnginesSideBySideEachKeepTheirOwn) {
  Engine one, two;
  EXPECT_EQ(Manager::instance(one), nullptr);
  Manager& inOne = one.scene().createObject("M").addComponent<Manager>();
  // Checked while only the first engine has a Manager, because once both have one a null result
  // could no longer show that they are separate.
  EXPECT_EQ(Manager::instance(two), nullptr) << "an instance claimed in one engine leaks into the other";
  Manager& inTwo = two.scene().createObject("M").addComponent<Manager>();
  Forced& forcedOne = one.scene().createObject("F").addComponent<Forced>();
  Forced& forcedTwo = two.scene().createObject("F").addComponent<Forced>();
  EXPECT_EQ(Manager::instance(one), &inOne);
  EXPECT_EQ(Manager::instance(two), &inTwo);
  EXPECT_EQ(Forced::instance(one), &forcedOne);
  // Instances are kept per class as well as per engine, so Manager and Forced do not disturb each
  // other.
  EXPECT_EQ(Forced::instance(two), &forcedTwo);
}

}  // namespace
}  // namespace dw::test
