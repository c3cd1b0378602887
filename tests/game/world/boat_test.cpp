// The paper boat in play: the camera it places and pans, its rocking and water sound, the clear point it
// must stay in, the fail line and the fire ball, the deck it carries its passengers on, and its return to
// play at every restart.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "tests/game/world/boat_test_support.h"

using namespace dw::game;

namespace {

using boat_test::BoatGame;
using boat_test::BoatOptions;
using boat_test::BoatState;
using boat_test::stateOf;

const dw::Vec3 restingCamera{0.0f, 0.0f, -47.5f};

void expectNear(const dw::Vec3& got, const dw::Vec3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

void expectInPlay(BoatGame& g, int parts) {
  const BoatState s = stateOf(g);
  EXPECT_TRUE(s.colliderOn);
  EXPECT_TRUE(s.gravity);
  EXPECT_FALSE(s.kinematic);
  EXPECT_EQ(s.visibleParts, parts);
  EXPECT_TRUE(s.passengersOnStage);
  EXPECT_FLOAT_EQ(s.passengerDrag, 0.5f);
  EXPECT_FALSE(g.ver->isStart);
}

// Copies of the fail effect: roots of the scene named like it.
std::vector<dw::Object*> effectCopies(BoatGame& g) {
  std::vector<dw::Object*> out;
  dw::Scene& scene = g.engine().scene();
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    if (scene.root(i)->name() == "Fail effect") out.push_back(scene.root(i));
  return out;
}

// Puts the fire ball on the boat; the contact is reported in the frame run.
void hitWithFireBall(BoatGame& g) {
  g.fireBall->transform().setPosition(g.boat->transform().position());
  g.engine().runFrames(1);
}

TEST(Boat, StartOfPlayPlacesTheCameraRocksAndPlaysTheWaterSoundWhenAllowed) {
  struct Case {
    bool soundOn;
    bool waterSound;
    bool plays;
  };
  for (const Case c : {Case{true, true, true}, {false, true, false}, {true, false, false}}) {
    SCOPED_TRACE(std::string("sound ") + (c.soundOn ? "on" : "off") + ", water sound " + (c.waterSound ? "on" : "off"));
    BoatGame g({.soundOn = c.soundOn, .waterSound = c.waterSound});
    expectNear(g.cameraAt(), restingCamera, "camera");
    EXPECT_FALSE(g.touchGuard->activeSelf()) << "a flat stage leaves the touch guard alone";
    EXPECT_EQ(g.playing(), c.plays ? boat_test::waterClip : "");
    if (c.plays) {
      EXPECT_FLOAT_EQ(g.sound->volume, 0.8f);
    }

    // The rocking never ends, and a restart replaces it rather than adding a second one.
    g.run(10);
    const dw::Quat before = g.boat->transform().localRotation();
    g.run(0.5);
    EXPECT_NE(g.boat->transform().localRotation(), before) << "still rocking";
    EXPECT_EQ(g.ver->temp.activeCount(), 1u);
    g.restart();
    EXPECT_EQ(g.ver->temp.activeCount(), 1u);
    EXPECT_EQ(g.playing(), c.plays ? boat_test::waterClip : "") << "once per start";
  }
}

TEST(Boat, ClearsOnlyAfterStayingInTheClearPointForOneAndAHalfSeconds) {
  struct Case {
    const char* name;
    std::optional<double> leaveAt;    // seconds after the entry
    std::optional<double> returnAt;   // seconds after the entry
    std::optional<double> clearedAt;  // seconds after the entry; none: never
  };
  for (const Case& c : {Case{"stays", {}, {}, 5.7}, Case{"leaves early", 1.2, {}, {}},
                        Case{"leaves and comes back", 1.2, 2.0, 2.0 + 5.7}}) {
    SCOPED_TRACE(c.name);
    BoatGame g;
    g.moveBoat(boat_test::inClearPointNear);
    EXPECT_TRUE(g.ver->isStart);
    EXPECT_EQ(g.ver->clearPoint.get(), g.clearPoint);
    if (c.leaveAt) {
      g.runUntil(*c.leaveAt);
      g.boat->transform().setPosition(boat_test::boatStart);
      g.run(0.05);
      EXPECT_FALSE(g.ver->isStart);
      EXPECT_EQ(g.ver->clearPoint.get(), nullptr);
    }
    if (c.returnAt) {
      g.runUntil(*c.returnAt);
      g.boat->transform().setPosition(boat_test::inClearPointNear);
    }
    if (c.clearedAt) {
      g.runUntil(*c.clearedAt - 0.1);
      EXPECT_EQ(g.storedIndex(), 0) << "not yet";
      g.runUntil(*c.clearedAt + 0.1);
      EXPECT_EQ(g.storedIndex(), 1) << "cleared";
      EXPECT_EQ(g.raised("ClearStage"), 1);
    } else {
      g.runUntil(10);
      EXPECT_EQ(g.storedIndex(), 0);
      EXPECT_TRUE(g.clearPoint->activeSelf());
      expectInPlay(g, 5);
    }
  }
}

TEST(Boat, AFailLineFailsTheStageOnTheNextFrameForEveryEntry) {
  for (const bool vibrationOn : {true, false}) {
    SCOPED_TRACE(vibrationOn ? "vibration on" : "vibration off");
    BoatGame g({.vibrationOn = vibrationOn});
    g.moveBoat(boat_test::inFailLine);
    EXPECT_EQ(g.raised("FailStage"), 0) << "not in the frame it entered";
    EXPECT_EQ(g.mediumImpacts(), vibrationOn ? 1 : 0);
    g.engine().runFrames(1);
    EXPECT_EQ(g.raised("FailStage"), 1);
    EXPECT_TRUE(g.game->ui->failUI[0]->activeSelf()) << "the fail screen opens";
    expectInPlay(g, 5);

    g.moveBoat(boat_test::boatStart);
    g.moveBoat(boat_test::inFailLine);
    g.run(0.1);
    EXPECT_EQ(g.raised("FailStage"), 2);
  }
}

TEST(Boat, AFailLineInsideTheClearPointFailsTheStageAndTheClearGoesOn) {
  BoatGame g;
  g.moveBoat(boat_test::inClearPointNear);
  g.run(0.5);
  g.failLine->transform().setPosition(g.boat->transform().position());
  g.run(0.1);
  EXPECT_EQ(g.raised("FailStage"), 1);
  EXPECT_TRUE(g.ver->isStart);
  g.runUntil(5.8);
  EXPECT_EQ(g.storedIndex(), 1);
}

TEST(Boat, LeavingTheClearPointRightAfterEnteringAFailLineStillFailsTheStage) {
  BoatGame g;
  // A fail line along the top of the clear point: the boat, inside the clear point, rises into it.
  g.failLine->transform().setPosition({boat_test::homeX, 1.2f, 0.0f});
  g.moveBoat(boat_test::inClearPointNear);
  g.run(0.5);
  g.moveBoat({boat_test::inClearPointNear.x, 0.5f, 0.0f});
  ASSERT_EQ(g.raised("FailStage"), 0);
  // Out of both in the very next frame, before the failure is raised.
  g.moveBoat(boat_test::boatStart);
  EXPECT_FALSE(g.ver->isStart);
  g.run(0.1);
  EXPECT_EQ(g.raised("FailStage"), 1);
  g.run(6);
  EXPECT_EQ(g.storedIndex(), 0);
}

TEST(Boat, AFireBallWrecksTheBoatVisiblyEndsTheClearCheckAndFailsTheStage) {
  struct Case {
    bool meshModel;
    int partsLeft;  // the fifth part of a model stays until the restart
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.meshModel ? "mesh" : "model");
    BoatGame g({.meshModel = c.meshModel});
    g.moveBoat(boat_test::inClearPointFar);
    g.run(0.5);
    const dw::Vec3 at = g.boat->transform().position();
    hitWithFireBall(g);

    const auto copies = effectCopies(g);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->activeInScene());
    EXPECT_NE(copies[0]->getComponent<dw::Effect>(), nullptr);
    expectNear(copies[0]->transform().position(), at + dw::Vec3{0.0f, 0.0f, -0.3f}, "effect");
    EXPECT_FALSE(g.failEffect->activeSelf()) << "the original waits on";
    EXPECT_EQ(g.mediumImpacts(), 1);

    const BoatState s = stateOf(g);
    EXPECT_FALSE(s.colliderOn);
    EXPECT_FALSE(s.gravity);
    EXPECT_FALSE(s.kinematic);
    EXPECT_EQ(s.visibleParts, c.partsLeft);
    EXPECT_EQ(g.raised("FailStage"), 0);
    g.engine().runFrames(1);
    EXPECT_EQ(g.raised("FailStage"), 1);

    // The shake eases in and out: a twelfth of a second in it has gone a sixth of the way to its first
    // swing, about 1 away (unless eased it would be nearly there), then it swings wide.
    float start = 0, widest = 0;
    for (int frame = 1; frame <= 54; ++frame) {
      g.engine().runFrames(1);
      const float off = glm::length(g.cameraAt() - restingCamera);
      if (frame <= 3) start = std::max(start, off);
      widest = std::max(widest, off);
    }
    EXPECT_LT(start, 0.3f) << "a gentle start";
    EXPECT_GT(widest, 0.5f) << "shaking";
    g.run(1.0);
    expectNear(g.cameraAt(), restingCamera, "the shake ends where it began");
    EXPECT_TRUE(effectCopies(g).empty()) << "the copy removed itself";

    g.run(6);
    EXPECT_EQ(g.storedIndex(), 0) << "the clear check ended";
    EXPECT_TRUE(g.clearPoint->activeSelf());
    EXPECT_EQ(g.raised("FailStage"), 1);
  }
}

// The deck carries the passengers on the slide home, when the hull's capsule is off; in play it must not
// meet anything, or fail lines, fire balls and the clear point would see a second boat.
TEST(Boat, TheDeckIsSolidOnlyFromTheSlideHomeUntilTheRestart) {
  for (const bool fireBall : {false, true}) {
    SCOPED_TRACE(fireBall ? "burnt" : "cleared");
    dw::Collider* deck = nullptr;
    BoatGame g({.beforeStart = [&](BoatGame& game) {
      // In the model's fifth part, which the fire leaves shown: only the boat itself switches the deck.
      dw::Object& d = game.boat->child(4)->createChild("Deck");
      deck = &d.addComponent<dw::BoxCollider>();
      deck->setEnabled(false);  // as the boat's prefab has it
      game.ver->deck = d.ref();
    }});
    ASSERT_NE(deck, nullptr);
    EXPECT_FALSE(deck->enabled()) << "in play";
    g.moveBoat(boat_test::inClearPointFar);
    if (fireBall) {
      g.run(0.5);
      hitWithFireBall(g);
      EXPECT_FALSE(deck->enabled()) << "a burnt boat has nothing left to touch with";
      EXPECT_FALSE(stateOf(g).colliderOn);
      g.run(6);
      EXPECT_FALSE(deck->enabled());
    } else {
      g.runUntil(1.45);
      EXPECT_FALSE(deck->enabled()) << "still in play";
      g.runUntil(1.55);
      EXPECT_TRUE(deck->enabled()) << "the slide home";
      EXPECT_FALSE(stateOf(g).colliderOn) << "instead of the hull";
      g.runUntil(6);
      ASSERT_EQ(g.raised("ClearStage"), 1);
      EXPECT_TRUE(deck->enabled()) << "the passengers stand on it through the landing";
    }
    g.restart();
    EXPECT_FALSE(deck->enabled()) << "back in play";
    EXPECT_TRUE(stateOf(g).colliderOn);
  }
}

TEST(Boat, ARestartPutsTheBoatAndItsPassengersBackIntoPlay) {
  struct Case {
    const char* name;
    bool meshModel;
    double restartAt;  // seconds after entering the clear point
    bool fireBall;
  };
  for (const Case& c : {Case{"after a fire ball, model", false, 0.5, true}, Case{"after a fire ball, mesh", true, 0.5, true},
                        Case{"during the slide", false, 2.5, false}, Case{"during the landing", false, 4.0, false}}) {
    SCOPED_TRACE(c.name);
    BoatGame g({.meshModel = c.meshModel});
    g.moveBoat(boat_test::inClearPointFar);
    if (c.fireBall) {
      g.runUntil(0.2);
      hitWithFireBall(g);
      g.fireBall->transform().setPosition({-12.0f, 0.0f, 0.0f});
    }
    g.runUntil(c.restartAt);
    g.restart();
    expectInPlay(g, c.meshModel ? 1 : 5);
    expectNear(g.cameraAt(), restingCamera, "camera");
    EXPECT_TRUE(g.clearPoint->activeSelf()) << "the new attempt has its clear point";
    g.run(10);
    EXPECT_EQ(g.storedIndex(), 0) << "the interrupted sequence never clears";
    expectNear(g.cameraAt(), restingCamera, "camera after the interrupted landing");
    expectInPlay(g, c.meshModel ? 1 : 5);
  }
}

TEST(Boat, AStageShownAgainAfterItsClearCanBeClearedAgain) {
  BoatGame g;
  g.moveBoat(boat_test::inClearPointNear);
  g.runUntil(6);
  ASSERT_EQ(g.raised("ClearStage"), 1);
  EXPECT_FALSE(g.clearPoint->activeSelf()) << "no restart from the clear screen";
  g.game->stageManager->OnNextBtn();
  g.boat->transform().setPosition(boat_test::boatStart);
  g.game->stageManager->OnBackBtn();
  EXPECT_TRUE(g.clearPoint->activeSelf());
  expectInPlay(g, 5);
  g.moveBoat(boat_test::inClearPointNear);
  g.runUntil(6);
  EXPECT_EQ(g.raised("ClearStage"), 2);
}

TEST(Boat, ATallStagePansUpThenFollowsTheBoatAndLetsGoOfTheTouchGuard) {
  BoatGame g({.tall = true, .minMapHeight = -6.0f, .maxMapHeight = 12.0f});
  auto cameraY = [&] { return g.cameraAt().y; };
  expectNear(g.cameraAt(), {0.0f, -6.0f, -47.5f}, "pan start");
  EXPECT_TRUE(g.touchGuard->activeSelf());
  g.runUntil(1.9);
  EXPECT_FLOAT_EQ(cameraY(), -6.0f) << "waits 2 s";
  g.runUntil(3.5);
  EXPECT_GT(cameraY(), -6.0f);
  EXPECT_LT(cameraY(), 12.0f);

  // A restart during the pan: the pan starts over and its first run never completes.
  g.restart();
  g.mark();
  expectNear(g.cameraAt(), {0.0f, -6.0f, -47.5f}, "pan start again");
  g.runUntil(4.9);
  EXPECT_GT(cameraY(), 11.5f);
  EXPECT_TRUE(g.touchGuard->activeSelf()) << "until the pan that runs completes";
  g.runUntil(5.1);
  EXPECT_FALSE(g.touchGuard->activeSelf());
  EXPECT_FLOAT_EQ(cameraY(), 0.0f) << "follows the boat from the end of the pan";
  g.moveBoat({-4.0f, 7.0f, 0.0f});
  expectNear(g.cameraAt(), {0.0f, 7.0f, -47.5f}, "following");

  // The restart ends the follow.
  g.restart();
  g.moveBoat({-4.0f, 3.0f, 0.0f});
  EXPECT_FLOAT_EQ(cameraY(), -6.0f);
  EXPECT_TRUE(g.touchGuard->activeSelf());
}

TEST(Boat, AFireBallShakeDoesNotDragTheCameraBackAfterARestart) {
  BoatGame g({.tall = true, .minMapHeight = -6.0f, .maxMapHeight = 12.0f});
  g.runUntil(5.5);
  g.moveBoat({-4.0f, 8.0f, 0.0f});
  ASSERT_FLOAT_EQ(g.cameraAt().y, 8.0f);
  hitWithFireBall(g);
  g.fireBall->transform().setPosition({-12.0f, 0.0f, 0.0f});
  g.run(0.2);
  g.restart();
  g.run(1.5);
  expectNear(g.cameraAt(), {0.0f, -6.0f, -47.5f}, "the new pan's start, not the wreck's place");
}

TEST(Boat, WithoutAStageManagerItPlaysOnAndTheFailuresOnlyReachTheLog) {
  dw::test::LogCapture logs;
  dw::Engine engine{logs.log()};
  dw::registerRenderComponents(engine.components());
  dw::Scene& scene = engine.scene();
  dw::Object& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<dw::Camera>();
  dw::Object& stage = scene.createObject("Stage");
  stage.setActive(false);
  stage.createChild("Touch guard").setActive(false);
  dw::Object& effect = stage.createChild("Fail effect");
  effect.setActive(false);
  effect.addComponent<dw::Effect>();
  dw::Object& boat = stage.createChild("paper boat");
  boat.addComponent<dw::RigidBody>().setFreezePosition(true, true, true);
  boat.addComponent<dw::CapsuleCollider>();
  boat.addComponent<dw::MeshRenderer>();
  VerTest& ver = boat.addComponent<VerTest>();
  ver.isMoveStage = true;
  ver.failEffect = effect.ref();
  dw::Object& fire = stage.createChild("Fire ball");
  fire.setTag("FireBall");
  fire.transform().setPosition({10.0f, 0.0f, 0.0f});
  fire.addComponent<dw::SphereCollider>();
  stage.setActive(true);

  engine.runFor(6);
  expectNear(cam.transform().position(), restingCamera, "no pan");
  EXPECT_FALSE(stage.child(0)->activeSelf());
  fire.transform().setPosition({0.0f, 0.0f, 0.0f});
  engine.runFrames(2);
  EXPECT_FALSE(boat.getComponent<dw::MeshRenderer>()->enabled()) << "the wreck still shows";
  EXPECT_EQ(logs.count("no StageManager"), 1);
}

TEST(Boat, BadSceneDataGetsOneLineAndPlayGoesOn) {
  // A tall stage whose first child is the boat itself: the end of the pan must not switch the boat off.
  BoatGame g({.tall = true, .beforeStart = [](BoatGame& b) {
                b.touchGuard->setParent(nullptr);
                b.clearPoint->parent()->setParent(nullptr);
              }});
  ASSERT_EQ(g.stage->child(0), g.boat);
  EXPECT_EQ(g.logs.count("touch guard"), 1);
  g.run(6);
  EXPECT_TRUE(g.boat->activeSelf());
  EXPECT_TRUE(g.ver->isLive());

  // A fail effect that would never go away is not copied.
  dw::Object& bare = g.stage->createChild("Fail effect");
  bare.setActive(false);
  g.ver->failEffect = bare.ref();
  hitWithFireBall(g);
  EXPECT_TRUE(effectCopies(g).empty());
  EXPECT_EQ(g.logs.count("has no Effect"), 1);
  g.run(0.1);
  EXPECT_EQ(g.raised("FailStage"), 1);
}

}  // namespace
