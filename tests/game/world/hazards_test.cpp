// Fire balls put out by real drops, ice melted by real fire-ball hits, and people falling from a real
// ledge into a real loss zone, inside a running game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/effect.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "game/flow/stage_resettable.h"
#include "game/world/fire_ball.h"
#include "game/world/human_down.h"
#include "game/world/ice_water.h"
#include "game/world/save_position.h"
#include "game/world/save_water_position.h"
#include "tests/game/world/world_test_support.h"

using namespace dw::game;

namespace {

using world_test::box;
using world_test::drop;
using world_test::World;

// ---- fire balls ---------------------------------------------------------------------------------------

/// A fire ball resting at the origin of stage 0, with a hidden smoke template of 0.5 s beside it.
struct Fire : World {
  Fire() {
    dw::registerRenderComponents(engine().components());  // the smoke is copied, and copies need registered components
    smokeTemplate = &stage().createChild("Smoke");
    smokeTemplate->setActive(false);
    auto& effect = smokeTemplate->addComponent<dw::Effect>();
    // Half a second is shorter than the 0.6 s runs used below, so a test can see the copy playing
    // and, one run later, see it gone.
    effect.duration = 0.5f;
    effect.size = 1.5f;
    ball = &stage().createChild("Fire ball");
    ball->setTag("FireBall");
    ball->addComponent<dw::SphereCollider>().setRadius(0.5f);
    fire = &ball->addComponent<FireBall>();
    fire->smokeEffect = smokeTemplate->ref();
  }
  /// Drops one drop tagged `tag` onto the fire ball and lets it land.
  dw::Object& hit(const std::string& tag = "Water") {
    // The drop's centre starts 1 above the top of the ball (1.5 against a radius of 0.5), so it
    // has to fall into a real contact. The run covers both the fall and what the hit sets off.
    dw::Object& d = drop(stage(), {0, 1.5f, 0}, tag);
    run(0.6);
    return d;
  }
  // Searches only the roots of the scene. The template is a child of the stage and so never
  // matches; what is found is a copy made at the top of the scene under the same name. Null means
  // that no copy was made or that it has already removed itself.
  dw::Object* smoke() {
    dw::Scene& scene = engine().scene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
      if (scene.root(i)->name() == "Smoke") return scene.root(i);
    return nullptr;
  }

  dw::Object* smokeTemplate = nullptr;
  dw::Object* ball = nullptr;
  FireBall* fire = nullptr;
};

// The ball switches itself off when cnt reaches 3, so i < 3 holds after drops 1 and 2 and fails
// after the third. The fourth drop meets an inactive ball, which makes no contact, and so it stays
// active.
TEST(FireBallOut, ThreeDropsPutItOutAndEachDropIsUsedUp) {
  Fire f;
  f.start();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("drop " + std::to_string(i));
    dw::Object& d = f.hit();
    EXPECT_FALSE(d.activeSelf()) << "used up";
    EXPECT_EQ(f.fire->cnt, i);
    EXPECT_EQ(f.ball->activeSelf(), i < 3);
  }
  dw::Object& late = f.hit();
  EXPECT_TRUE(late.activeSelf()) << "an out fire ball uses up nothing";
}

TEST(FireBallOut, WaterAndIceWaterEachLeaveTheirSmokeAndSound) {
  struct Case {
    const char* tag;
    int drops;
    bool isAudio;
    bool sound;
    float smokeZ;
    float scale;
  };
  // Plain water needs three drops, and isAudio decides whether it sounds. One drop of ice water is
  // enough and sounds whatever isAudio says; its smoke sits at the ball's own place, three times
  // as large.
  for (const Case c : {Case{"Water", 3, true, true, -0.3f, 1}, Case{"Water", 3, false, false, -0.3f, 1},
                       Case{"IceWater", 1, true, true, 0, 3}, Case{"IceWater", 1, false, true, 0, 3}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.isAudio ? " with" : " without") + " isAudio");
    // A new game for each case keeps isFire and the smoke of one case from being taken for the
    // next one's.
    Fire f;
    f.fire->isAudio = c.isAudio;
    f.start();
    for (int i = 0; i < c.drops; ++i) f.hit(c.tag);
    EXPECT_FALSE(f.ball->activeSelf());
    EXPECT_EQ(f.game->game->isFire, c.sound) << "the fire sound played";

    dw::Object* smoke = f.smoke();
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->activeInScene()) << "the copy plays though its template is hidden";
    const dw::Vec3 at = smoke->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_FLOAT_EQ(at.z, c.smokeZ);
    EXPECT_FLOAT_EQ(smoke->transform().localScale().x, c.scale);
    // The effect's own size has to grow along with the transform: 1.5 * 3 = 4.5 for ice water,
    // while plain water keeps 1.5.
    EXPECT_FLOAT_EQ(smoke->getComponent<dw::Effect>()->size, 1.5f * c.scale) << "drawn that much bigger";
    EXPECT_FLOAT_EQ(f.smokeTemplate->getComponent<dw::Effect>()->size, 1.5f) << "the template is untouched";

    f.run(0.6);
    EXPECT_EQ(f.smoke(), nullptr) << "the copy removes itself once played";
  }
}

// Four hits land before the ball is checked as still burning, two on each side of the restart. Had
// the count survived the restart, the first hit after it would have been the third and put the
// ball out.
TEST(FireBallOut, ARestartedFireBallCountsFromZero) {
  Fire f;
  f.start();
  f.hit();
  f.hit();
  f.restart();
  EXPECT_EQ(f.fire->cnt, 0);
  f.hit();
  f.hit();
  EXPECT_TRUE(f.ball->activeSelf());
  f.hit();
  EXPECT_FALSE(f.ball->activeSelf());
}

TEST(FireBallOut, WithoutUsableSmokeItStillGoesOutAndSaysSoOnce) {
  // Each spoil function runs after construction but before start(), so the ball has unusable smoke
  // from its first frame. One case removes the reference to the template, the other keeps the
  // template but switches its Effect off.
  const std::vector<std::pair<const char*, std::function<void(Fire&)>>> cases{
      {"no template", [](Fire& f) { f.fire->smokeEffect = nullptr; }},
      {"no effect", [](Fire& f) { f.smokeTemplate->getComponent<dw::Effect>()->setEnabled(false); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    Fire f;
    spoil(f);
    f.start();
    f.hit("IceWater");
    EXPECT_FALSE(f.ball->activeSelf());
    EXPECT_EQ(f.smoke(), nullptr);
    EXPECT_EQ(f.logs.count("FireBall on \"Fire ball\""), 1);
  }
}

// ---- ice ----------------------------------------------------------------------------------------------

/// An ice block held still at the origin of stage 0, and a fire ball above it that code swings in to hit
/// the block and out again.
struct Ice : World {
  Ice() {
    block = &box(stage(), "Ice", {0, 0, 0}, {2, 1, 1});
    auto& rb = block->addComponent<dw::RigidBody>();
    // The frozen axes hold the block in place while its body stays non-kinematic with gravity on,
    // which is the state solid() asks for. Holding it by making it kinematic would fail that check
    // before the first hit.
    rb.setFreezePosition(true, true, true);
    rb.setFreezeRotation(true, true, true);
    model = &block->createChild("Ice model");
    water = &block->createChild("Ice water");
    water->setActive(false);
    ice = &block->addComponent<ICEWater>();
    fireBall = &stage().createChild("Fire ball");
    fireBall->setTag("FireBall");
    fireBall->transform().setLocalPosition(away);
    fireBall->addComponent<dw::SphereCollider>().setRadius(0.25f);
    fireBall->addComponent<FireBall>();
    start();
  }
  // One round is one hit. The block's top is at 0.5 and the ball's radius is 0.25, so they touch
  // at 0.75, and placing the ball at 0.74 overlaps them by 0.01. The time spent away ends the
  // contact; without it the next round would carry on the same contact instead of starting a new
  // one.
  void hits(int n) {
    for (int i = 0; i < n; ++i) {
      fireBall->transform().setPosition({0, 0.74f, 0});
      run(2.0 / 60);
      fireBall->transform().setPosition(away);
      run(2.0 / 60);
    }
  }
  // Not the opposite of melted(): both look at the model, the water, the collider, gravity and the
  // kinematic switch, so a block that changed only some of them fails both checks.
  bool solid() {
    return model->activeSelf() && !water->activeSelf() && block->getComponent<dw::BoxCollider>()->enabled() &&
           world_test::body(*block).useGravity() && !world_test::body(*block).isKinematic();
  }
  bool melted() {
    return !model->activeSelf() && water->activeSelf() && !block->getComponent<dw::BoxCollider>()->enabled() &&
           !world_test::body(*block).useGravity() && world_test::body(*block).isKinematic();
  }

  static constexpr dw::Vec3 away{0, 3, 0};
  dw::Object* block = nullptr;
  dw::Object* model = nullptr;
  dw::Object* water = nullptr;
  dw::Object* fireBall = nullptr;
  ICEWater* ice = nullptr;
};

// Melting switches the block's collider off, so the 31st swing has nothing to touch and cnt stays
// at 30.
TEST(IceBlock, TheThirtiethFireBallHitTurnsItIntoWater) {
  Ice i;
  i.hits(29);
  EXPECT_EQ(i.ice->cnt, 29);
  EXPECT_TRUE(i.solid());
  EXPECT_TRUE(i.fireBall->activeSelf()) << "ice does not put a fire ball out";
  i.hits(1);
  EXPECT_EQ(i.ice->cnt, 30);
  EXPECT_TRUE(i.melted());
  i.hits(1);
  EXPECT_EQ(i.ice->cnt, 30);
  EXPECT_TRUE(i.melted());
}

// The tutorial case calls ResetStage directly on the block's parts, without the stage going off
// and on. The 29 hits afterwards show that the count itself went back, not only the look: with
// anything left in it, the block would melt too early.
TEST(IceBlock, ResetStageMakesItIceAgainOnARestartAndForTheTutorial) {
  const std::vector<std::pair<const char*, std::function<void(Ice&)>>> resets{
      {"restart", [](Ice& i) { i.restart(); }},
      {"tutorial", [](Ice& i) {
         for (StageResettable* part : i.block->getComponents<StageResettable>()) part->ResetStage();
       }},
  };
  for (const auto& [name, reset] : resets) {
    SCOPED_TRACE(name);
    Ice i;
    i.hits(30);
    ASSERT_TRUE(i.melted());
    reset(i);
    EXPECT_EQ(i.ice->cnt, 0);
    EXPECT_TRUE(i.solid());
    i.hits(29);
    EXPECT_TRUE(i.solid()) << "it takes 30 hits again";
  }
}

// Reset is raised by hand because a restart would also switch the stage on again. The melted()
// check still works with the stage off, since activeSelf is an object's own switch and ignores its
// parents.
TEST(IceBlock, StopsListeningToResetWhileItsStageIsOff) {
  Ice i;
  i.hits(30);
  i.stage().setActive(false);
  i.game->stageManager->Reset.raise();
  EXPECT_TRUE(i.melted());
  EXPECT_EQ(i.ice->cnt, 30);
}

// ---- people -------------------------------------------------------------------------------------------

/// A person standing on a ledge of stage 0 (the ledge in a group that brings it back at a restart), a
/// loss zone below and a floor under that.
struct Person : World {
  explicit Person(int zones = 1) {
    dw::Object& ledges = stage().createChild("Ledges");
    ledges.addComponent<SaveWaterPosition>();
    ledge = &box(ledges, "Ledge", {0, 0, 0}, {2, 0.2f, 1});
    // The zones share one place, from y -4.5 to -3.5, so with two of them the person enters both
    // together, which is when a loss could be counted twice.
    for (int z = 0; z < zones; ++z) box(stage(), "Loss zone", {0, -4, 0}, {6, 1, 2}, true).setTag("HumanDownCheck");
    box(stage(), "Floor", {0, -6, 0}, {6, 0.4f, 2});
    person = &stage().createChild("Person");
    person->setTag("Human");
    // The ledge's top is at 0.1 and half the capsule's height is 0.5, so the person rests at 0.6.
    // Starting at 0.62 leaves a tiny drop instead of an overlap.
    person->transform().setLocalPosition({0, 0.62f, 0});
    auto& capsule = person->addComponent<dw::CapsuleCollider>();
    capsule.setRadius(0.25f);
    capsule.setHeight(1);
    // A capsule free to turn could tip over, and its resting height would no longer be 0.6.
    person->addComponent<dw::RigidBody>().setFreezeRotation(true, true, true);
    person->addComponent<SavePosition>();
    human = &person->addComponent<HumanDown>();
    start();
  }
  float y() const { return person->transform().position().y; }
  int startCnt() const { return game->ui->startCnt; }

  dw::Object* ledge = nullptr;
  dw::Object* person = nullptr;
  HumanDown* human = nullptr;
};

TEST(LostPerson, FallsThroughEverythingBelowTheLossZoneAndCostsOneClearElementOnce) {
  for (const int zones : {1, 2}) {
    SCOPED_TRACE(std::to_string(zones) + " loss zones");
    Person p(zones);
    p.run(1);
    EXPECT_NEAR(p.y(), 0.6f, 0.05f) << "standing on the ledge";
    EXPECT_EQ(p.startCnt(), 13);

    p.ledge->setActive(false);
    p.run(2);
    EXPECT_FALSE(p.human->isFlag);
    EXPECT_FALSE(p.person->getComponent<dw::CapsuleCollider>()->enabled());
    EXPECT_FLOAT_EQ(world_test::body(*p.person).drag(), HumanDown::lostDrag);
    EXPECT_EQ(p.startCnt(), 12);
    p.run(4);
    // The floor's top is at -5.8, so a person with a working capsule would come to rest near -5.3.
    // Being below -6.5 shows that the floor did not hold it.
    EXPECT_LT(p.y(), -6.5f) << "through the floor";
    EXPECT_EQ(p.startCnt(), 12);
  }
}

TEST(LostPerson, ARestartBringsThePersonBackSolidOnItsLedge) {
  Person p;
  p.run(1);
  p.ledge->setActive(false);
  p.run(3);
  ASSERT_FALSE(p.human->isFlag);
  p.restart();
  EXPECT_TRUE(p.human->isFlag);
  EXPECT_EQ(p.startCnt(), 13);
  EXPECT_TRUE(p.person->getComponent<dw::CapsuleCollider>()->enabled());
  EXPECT_FLOAT_EQ(world_test::body(*p.person).drag(), HumanDown::standingDrag);
  // The values above could be right with the person still falling. This second shows that the
  // ledge and the capsule carry the weight again and that no further loss is counted.
  p.run(1);
  EXPECT_NEAR(p.y(), 0.6f, 0.05f) << "standing again";
  EXPECT_EQ(p.startCnt(), 13);
}

}  // namespace
