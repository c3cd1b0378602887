// Water bodies: freezing and releasing their drops, the one-way release, the ads' release.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/services/ad_water.h"
#include "game/world/water_physics_control.h"

using namespace dw::game;

namespace {

class Water : public ::testing::Test {
 protected:
  /// A water body of `drops` drops in `in`'s scene, resting in mid-air so that a free drop falls.
  WaterPhysicsControl& body(const char* name, int drops) { return body(engine, name, drops); }
  static WaterPhysicsControl& body(dw::Engine& in, const char* name, int drops) {
    dw::Object& root = in.scene().createObject(name);
    for (int i = 0; i < drops; ++i) {
      dw::Object& d = in.scene().createObject("drop", &root);
      d.setTag("Water");
      d.transform().setPosition({static_cast<float>(i), 5.0f, 0.0f});
      d.addComponent<dw::SphereCollider>();
      d.addComponent<dw::RigidBody>();
    }
    return root.addComponent<WaterPhysicsControl>();
  }

  static std::vector<dw::RigidBody*> drops(const WaterPhysicsControl& w) {
    return w.object().getComponentsInChildren<dw::RigidBody>(true);
  }
  static int frozen(const WaterPhysicsControl& w) {
    int n = 0;
    for (dw::RigidBody* rb : drops(w)) n += rb->isKinematic() ? 1 : 0;
    return n;
  }

  dw::Engine engine;
};

TEST_F(Water, TakesEveryChildDropInChildOrder) {
  WaterPhysicsControl& w = body("Water", 3);
  const auto rbs = drops(w);
  ASSERT_EQ(w.waterRb.size(), 3u);
  for (std::size_t i = 0; i < rbs.size(); ++i) EXPECT_EQ(w.waterRb[i].get(), rbs[i]) << i;
}

TEST_F(Water, StopHoldsTheDropsAndPlayLetsThemFall) {
  WaterPhysicsControl& w = body("Water", 3);
  engine.runFrames(1);
  w.WaterStop();
  EXPECT_EQ(frozen(w), 3);
  const float heldAt = drops(w)[0]->object().transform().position().y;
  engine.runFrames(30);
  EXPECT_FLOAT_EQ(drops(w)[0]->object().transform().position().y, heldAt);

  w.WaterPlay();
  EXPECT_EQ(frozen(w), 0);
  EXPECT_TRUE(w.waterRb.empty());
  engine.runFrames(30);
  EXPECT_LT(drops(w)[0]->object().transform().position().y, heldAt - 0.5f);
}

TEST_F(Water, AfterPlayTheBodyNoLongerControlsItsDrops) {
  WaterPhysicsControl& w = body("Water", 2);
  w.WaterStop();
  w.WaterPlay();
  w.WaterStop();
  EXPECT_EQ(frozen(w), 0);
  // A drop the game freezes itself is not released by a later play either.
  drops(w)[1]->setIsKinematic(true);
  w.WaterPlay();
  EXPECT_EQ(frozen(w), 1);
}

// A stage shown again after its clear (back, or the loop after the last stage) is played in full: the water
// the clear froze flows, a switch's hidden water too once it is shown, and the next clear freezes it again.
TEST_F(Water, ABodyTheClearFrozeFlowsWhenShownAgainAndFreezesAtTheNextClear) {
  WaterPhysicsControl& shown = body("Shown", 2);
  WaterPhysicsControl& hidden = body("Hidden", 2);
  hidden.object().setActive(false);
  engine.runFrames(1);
  shown.WaterStop();
  hidden.WaterStop();
  shown.object().setActive(false);  // the next stage is shown
  EXPECT_EQ(frozen(shown), 2) << "the clear screen keeps the water still";

  shown.object().setActive(true);
  EXPECT_EQ(frozen(shown), 0);
  hidden.object().setActive(true);  // the switch pours
  EXPECT_EQ(frozen(hidden), 0);
  engine.runFrames(30);
  EXPECT_LT(drops(hidden)[0]->object().transform().position().y, 4.5f);

  shown.WaterStop();
  EXPECT_EQ(frozen(shown), 2);
  // A body that was never frozen, or was let go for good, is left as it is when shown again.
  shown.WaterPlay();
  drops(hidden)[0]->setIsKinematic(true);
  hidden.object().setActive(false);
  hidden.object().setActive(true);
  EXPECT_EQ(frozen(hidden), 1);
}

TEST_F(Water, TheAdReleaseFreesEveryActiveBodyOnly) {
  WaterPhysicsControl& a = body("A", 2);
  WaterPhysicsControl& b = body("B", 2);
  WaterPhysicsControl& hidden = body("Hidden", 2);
  engine.runFrames(1);
  for (WaterPhysicsControl* w : {&a, &b, &hidden}) w->WaterStop();
  hidden.object().setActive(false);

  AdWater::of(engine).release.raise();
  EXPECT_EQ(frozen(a), 0);
  EXPECT_EQ(frozen(b), 0);
  EXPECT_EQ(frozen(hidden), 2);
  // Shown again later, the hidden body still holds its drops until it is released itself.
  hidden.object().setActive(true);
  WaterPhysicsControl::playAllActive(engine.scene());
  EXPECT_EQ(frozen(hidden), 0);
}

TEST_F(Water, AnAdEndsForItsOwnEngineOnlyAndEachSceneListsItsOwnBodies) {
  dw::Engine other;
  WaterPhysicsControl& mine = body("Mine", 2);
  WaterPhysicsControl& theirs = body(other, "Theirs", 2);
  engine.runFrames(1);
  other.runFrames(1);
  EXPECT_EQ(WaterPhysicsControl::active(engine.scene()), std::vector<WaterPhysicsControl*>{&mine});
  EXPECT_EQ(WaterPhysicsControl::active(other.scene()), std::vector<WaterPhysicsControl*>{&theirs});
  mine.WaterStop();
  theirs.WaterStop();
  AdWater::of(engine).release.raise();
  EXPECT_EQ(frozen(mine), 0);
  EXPECT_EQ(frozen(theirs), 2) << "another engine's ad never reaches this water";
  // A new scene starts with no bodies and its old list no longer listens.
  engine.changeScene("Next", [](dw::Scene&) {});
  EXPECT_TRUE(WaterPhysicsControl::active(engine.scene()).empty());
  AdWater::of(other).release.raise();
  EXPECT_EQ(frozen(theirs), 0);
}

TEST_F(Water, FreezeAllReachesOnlyActiveBodies) {
  WaterPhysicsControl& a = body("A", 2);
  WaterPhysicsControl& off = body("Off", 2);
  off.setEnabled(false);
  WaterPhysicsControl::stopAllActive(engine.scene());
  EXPECT_EQ(frozen(a), 2);
  EXPECT_EQ(frozen(off), 0);
}

}  // namespace
