// Waterfalls, water-driven gates and moving containers, with real drops falling through real trigger
// volumes inside a running game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/scene.h"
#include "game/world/save_position.h"
#include "game/world/semi_stage_water.h"
#include "game/world/water_fall_manager.h"
#include "game/world/waterwheel.h"
#include "tests/game/world/world_test_support.h"

using namespace dw::game;

namespace {

using world_test::box;
using world_test::drop;
using world_test::World;

// ---- waterfall sound ----------------------------------------------------------------------------------

/// A waterfall volume with its sound on stage 0, and drops poured through it one at a time.
struct Waterfall : World {
  Waterfall() {
    std::filesystem::create_directories(dir.path() / "sounds");
    world_test::writeWav(dir.path() / "sounds" / "fall.wav", 10);
    dw::AudioDevice::of(engine()).setContentDir(dir.path());
    dw::Object& fall = box(stage(), "Waterfall", {0, 0, 0}, {2, 1, 2}, true);
    sound = &fall.addComponent<dw::AudioSource>();
    sound->clip = "fall";
    manager = &fall.addComponent<WaterFallManager>();
    start();
  }
  /// Drops `n` drops through the volume, one after another; each is put away once it has passed.
  void pour(int n) {
    for (int i = 0; i < n; ++i) {
      dw::Object& d = drop(stage(), {0, 2, 0});
      run(0.8);
      ASSERT_LT(d.transform().position().y, -0.5f) << "the drop fell through";
      d.setActive(false);
    }
  }
  dw::AudioSource* sound = nullptr;
  WaterFallManager* manager = nullptr;
};

TEST(WaterfallSound, PlaysOnceEnoughDropsPassedWhileSoundIsOnOncePerAttempt) {
  struct Step {
    bool restartFirst;
    bool soundOn;
    int drops;
    int cnt;      // counted after the step
    bool starts;  // the sound started during the step
  };
  const std::vector<Step> steps{
      {false, true, 10, 10, false},  // ten are not enough with the default of 10
      {false, true, 1, 11, true},    // the 11th starts it
      {false, true, 2, 11, false},   // once per attempt
      {true, false, 5, 0, false},    // a restart counts anew; with sound off nothing is counted
      {false, true, 4, 4, false},
      {false, false, 3, 4, false},
      {false, true, 7, 11, true},    // counting goes on from where it stood
  };
  Waterfall w;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    if (s.restartFirst) w.restart();
    w.game->ui->isFlag = s.soundOn;
    w.pour(s.drops);
    EXPECT_EQ(w.manager->cnt, s.cnt);
    EXPECT_EQ(w.sound->isPlaying(), s.starts);
    w.sound->stop();
  }
}

// ---- water-driven gate --------------------------------------------------------------------------------

/// A basin on stage 0 whose water fills the gate's volume; the pin and door sit in a group raised 2 units,
/// and each keeps its place across restarts. Four drops wait above the basin.
struct Gate : World {
  Gate() {
    dw::Object& group = stage().createChild("Gate");
    group.transform().setLocalPosition({0, 2, 0});
    pin = &box(group, "Pin", {3, 0, 0}, {0.3f, 2, 1});
    pin->addComponent<dw::RigidBody>().setIsKinematic(true);
    door = &box(group, "Door", {-3, 0, 0}, {0.3f, 2, 1});
    for (dw::Object* o : {pin, door}) o->addComponent<SavePosition>();
    floor = &box(stage(), "Basin floor", {0, -2, 0}, {3, 0.4f, 2});
    box(stage(), "Basin left", {-1.7f, -1, 0}, {0.4f, 2.4f, 2});
    box(stage(), "Basin right", {1.7f, -1, 0}, {0.4f, 2.4f, 2});
    wheel = &box(stage(), "Wheel", {0, -1.2f, 0}, {3, 1.2f, 2}, true).addComponent<Waterwheel>();
    wheel->pinPos = pin->ref();
    wheel->doorPos = door->ref();
    wheel->clearCnt = 3;
    wheel->downValue = -1.5f;
    wheel->upValue = 2;
    for (float x : {-0.9f, -0.3f, 0.3f, 0.9f}) drops.push_back(&drop(stage(), {x, 1, 0}));
    for (dw::Object* d : drops) d->addComponent<SavePosition>();
    start();
  }
  float pinY() const { return pin->transform().position().y; }
  float doorY() const { return door->transform().position().y; }

  dw::Object* pin = nullptr;
  dw::Object* door = nullptr;
  dw::Object* floor = nullptr;
  std::vector<dw::Object*> drops;
  Waterwheel* wheel = nullptr;
};

TEST(WaterGate, MovesOnceMoreDropsThanItsCountAreInsideAndNeverMovesBack) {
  Gate g;
  g.run(1);
  EXPECT_EQ(g.wheel->waterCnt, 4);
  EXPECT_FALSE(g.wheel->isFlag);
  g.run(3);
  // Straight moves in world height, even though the group is raised.
  EXPECT_NEAR(g.pinY(), 0.5f, 1e-4);
  EXPECT_NEAR(g.doorY(), 4, 1e-4);
  EXPECT_NEAR(g.pin->transform().position().x, 3, 1e-4);

  g.floor->setActive(false);  // the water drains away
  for (dw::Object* d : g.drops) world_test::body(*d).wakeUp();  // settled water sleeps through losing its floor
  g.run(1);
  EXPECT_EQ(g.wheel->waterCnt, 0);
  dw::Object& stone = world_test::box(g.stage(), "Stone", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
  stone.addComponent<dw::RigidBody>();
  g.run(1.5);
  EXPECT_EQ(g.wheel->waterCnt, -1) << "whatever leaves is taken off, so the count goes below zero";
  EXPECT_NEAR(g.pinY(), 0.5f, 1e-4);
  EXPECT_NEAR(g.doorY(), 4, 1e-4);
}

TEST(WaterGate, ARestartStopsTheMoveAndMakesTheGateReadyAgain) {
  Gate g;
  g.run(1.5);  // about half a second into the move
  ASSERT_FALSE(g.wheel->isFlag);
  ASSERT_LT(g.pinY(), 1.9f);
  g.restart();
  EXPECT_TRUE(g.wheel->isFlag);
  EXPECT_EQ(g.wheel->waterCnt, 0);
  EXPECT_EQ(g.wheel->temp.activeCount(), 0u);
  EXPECT_FLOAT_EQ(g.pinY(), 2);
  EXPECT_FLOAT_EQ(g.doorY(), 2);
  const dw::Vec3 v = world_test::body(*g.pin).velocity();
  EXPECT_FLOAT_EQ(v.x * v.x + v.y * v.y, 0);

  g.run(0.3);  // the drops are back above the basin and falling again: the old move does not go on
  EXPECT_FLOAT_EQ(g.pinY(), 2);
  g.run(4);
  EXPECT_NEAR(g.pinY(), 0.5f, 1e-4) << "the water moves it again";
  EXPECT_NEAR(g.doorY(), 4, 1e-4);
}

// ---- moving container ---------------------------------------------------------------------------------

/// A container held in place inside a group of the stage, with three drops of a water body, a person
/// (layer 16, so it goes home at a restart) and the boat falling into it.
struct Container : World {
  Container() {
    dw::Object& group = stage().createChild("Moving");
    container = &box(group, "Container", {0, 0, 0}, {3.4f, 2, 2}, true);
    auto& rb = container->addComponent<dw::RigidBody>();
    rb.setFreezePosition(true, true, true);
    rb.setFreezeRotation(true, true, true);
    box(*container, "Bottom", {0, -1, 0}, {3.4f, 0.2f, 2});
    water = &stage().createChild("Water");
    for (float x : {-0.6f, 0.0f, 0.6f}) drops.push_back(&drop(*water, {x, 3, 0}));
    for (dw::Object* d : drops) d->addComponent<SavePosition>();
    people = &stage().createChild("People");
    person = &people->createChild("Person");
    person->setTag("Human");
    person->setLayer(SavePosition::returnLayer);
    person->transform().setLocalPosition({-1.3f, 3, 0});
    person->addComponent<dw::CapsuleCollider>().setRadius(0.25f);
    person->getComponent<dw::CapsuleCollider>()->setHeight(1);
    person->addComponent<dw::RigidBody>().setFreezeRotation(true, true, true);
    person->addComponent<SavePosition>();
    boat = &stage().createChild("paper boat");
    boat->transform().setLocalPosition({1, 5, 0});
    auto& hull = boat->addComponent<dw::CapsuleCollider>();
    hull.setRadius(0.4f);
    hull.setHeight(1.6f);
    hull.setAxis(dw::CapsuleAxis::X);
    boat->addComponent<dw::RigidBody>().setFreezeRotation(true, true, true);
    carrier = &container->addComponent<SemiStageWater>();
    carrier->waterTr = water->ref();
    start();
  }
  dw::RigidBody& containerBody() { return world_test::body(*container); }

  dw::Object* container = nullptr;
  dw::Object* water = nullptr;
  dw::Object* people = nullptr;
  dw::Object* person = nullptr;
  dw::Object* boat = nullptr;
  std::vector<dw::Object*> drops;
  SemiStageWater* carrier = nullptr;
};

TEST(MovingContainer, CarriesWhatEntersUntilTheRestartGivesItBack) {
  Container c;
  c.run(1.5);
  ASSERT_EQ(c.carrier->waterTemp.size(), 3u);
  for (dw::Object* d : c.drops) {
    EXPECT_EQ(d->parent(), c.container);
    EXPECT_FLOAT_EQ(world_test::body(*d).mass(), SemiStageWater::carriedDropMass);
  }
  EXPECT_EQ(c.person->parent(), c.container);
  EXPECT_EQ(c.boat->parent(), c.container);
  EXPECT_EQ(c.carrier->boatTemp.get(), c.boat);

  c.game->game->ClearStage.raise();
  EXPECT_TRUE(c.containerBody().isKinematic()) << "frozen at the clear";

  c.restart();
  EXPECT_FALSE(c.containerBody().isKinematic()) << "thawed when its stage went off";
  EXPECT_EQ(c.carrier->waterTemp.size(), 0u);
  for (dw::Object* d : c.drops) {
    EXPECT_EQ(d->parent(), c.water);
    EXPECT_FLOAT_EQ(world_test::body(*d).mass(), SemiStageWater::dropMass);
  }
  EXPECT_EQ(c.boat->parent(), &c.stage()) << "the container's grandparent";
  EXPECT_EQ(c.person->parent(), c.people) << "people go home through their own keepers";
  EXPECT_FLOAT_EQ(c.person->transform().position().y, 3);

  // Once it has entered, the boat goes back to the stage at every enabling, wherever it is then.
  c.boat->setParent(c.people);
  c.boat->transform().setPosition({6, 5, 0});
  c.restart();
  EXPECT_EQ(c.boat->parent(), &c.stage());

  c.stage().setActive(false);
  c.game->game->ClearStage.raise();
  EXPECT_FALSE(c.containerBody().isKinematic()) << "no longer listening while its stage is off";
}

TEST(MovingContainer, ADropThatEntersTwiceIsListedTwiceAndReturnedOnce) {
  Container c;
  c.run(1.5);
  dw::Object& d = *c.drops[1];
  d.transform().setPosition({0, 3, 0});  // lifted out, it falls in again
  world_test::body(d).setVelocity({0, 0, 0});
  c.run(1.5);
  int listed = 0;
  for (const auto& entry : c.carrier->waterTemp) listed += entry.get() == &d ? 1 : 0;
  EXPECT_EQ(listed, 2);
  c.carrier->WaterParentReset();
  EXPECT_EQ(c.carrier->waterTemp.size(), 0u);
  EXPECT_EQ(d.parent(), c.water);
  EXPECT_FLOAT_EQ(world_test::body(d).mass(), SemiStageWater::dropMass);
}

}  // namespace
