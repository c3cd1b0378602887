// The clear sequence of the boat: the slide home while bars stop and water freezes, the passengers'
// landing at its moments with the camera closing in, the clear itself, its sounds, and restarts that cut
// it short.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "game/pieces/bar_tweens.h"
#include "game/world/water_physics_control.h"
#include "tests/game/world/boat_test_support.h"

using namespace dw::game;

namespace {

using boat_test::BoatGame;
using boat_test::BoatOptions;

// For a unit quaternion, w near 1 or -1 leaves nothing for x, y and z. Both signs count, since a
// quaternion and its negative are the same turn.
bool isIdentity(const dw::Quat& q) { return std::fabs(std::fabs(q.w) - 1.0f) < 1e-5f; }

// The person must carry a RigidBody, as the result is used without a check.
float velocityX(dw::Object* person) { return person->getComponent<dw::RigidBody>()->velocity().x; }

/// A bar that turns a quarter every half second and a body of two drops, both on the boat's stage.
struct Moving {
  // The objects belong to the game's scene and are only pointed to here, so the BoatGame has to
  // outlive this.
  explicit Moving(BoatGame& g) {
    dw::Object& b = g.stage->createChild("Bar");
    b.transform().setPosition({8.0f, 4.0f, 0.0f});
    bar = &b.addComponent<BarTweens>();
    bar->typeName = "Rotate";
    bar->delayValue = 0.5f;
    bar->tweenDuration = 0.5f;
    // Enabled again so it starts with the fields in place.
    bar->setEnabled(false);
    bar->setEnabled(true);

    dw::Object& w = g.stage->createChild("Water");
    for (int i = 0; i < 2; ++i) {
      dw::Object& drop = w.createChild("drop");
      drop.setTag("Water");
      drop.transform().setPosition({10.0f + static_cast<float>(i), 4.0f, 0.0f});
      drop.addComponent<dw::SphereCollider>().setRadius(0.25f);
      // Without gravity the drops stay where they are put, and only the water's freezing makes
      // them kinematic.
      drop.addComponent<dw::RigidBody>().setUseGravity(false);
    }
    water = &w.addComponent<WaterPhysicsControl>();
  }
  // One body that is still free makes this false, so it turns true only once both drops are
  // frozen.
  bool frozen() const {
    for (dw::RigidBody* rb : water->object().getComponentsInChildren<dw::RigidBody>(true))
      if (!rb->isKinematic()) return false;
    return true;
  }
  BarTweens* bar = nullptr;
  WaterPhysicsControl* water = nullptr;
};

TEST(BoatClear, SlidesHomeThenLandsThePassengersAndClearsAtTheirMoments) {
  for (const bool isLeft : {true, false}) {
    SCOPED_TRACE(isLeft ? "landing to the left" : "landing to the right");
    BoatGame g({.isLeft = isLeft});
    Moving moving(g);
    // Multiplying an x value by this makes "toward the landing side" positive for both landings: a
    // jump to the left at -3 gives -3 * -1 = 3.
    const float side = isLeft ? -1.0f : 1.0f;
    // The landing side decides who jumps first: human to the left, human2 to the right.
    dw::Object* first = isLeft ? g.human : g.human2;
    dw::Object* second = isLeft ? g.human2 : g.human;
    g.moveBoat(boat_test::inClearPointFar);

    // Most samples come in pairs close around a moment: 1.45 and 1.55 for the start of the slide,
    // 3.45 and 3.55 for its end, 4.55 and 4.65 for the second jump, 5.65 and 5.75 for the clear.
    // Changing one of the sequence's delays shifts every later pair.
    g.runUntil(1.45);
    EXPECT_GT(moving.bar->routineCount(), 0) << "the bar still turns";
    EXPECT_TRUE(g.clearPoint->activeSelf());
    EXPECT_FALSE(g.boatBody->isKinematic());

    g.runUntil(1.55);  // the arrival step
    EXPECT_EQ(moving.bar->routineCount(), 0) << "every bar stops";
    // Kept from the moment the bar stops and compared at the very end, to show that nothing turned
    // it in between.
    const dw::Quat barTurn = moving.bar->object().transform().localRotation();
    EXPECT_FALSE(g.clearPoint->activeSelf());
    EXPECT_EQ(g.human->parent(), g.boat) << "the passengers ride the slide";
    EXPECT_EQ(g.human2->parent(), g.boat);
    const boat_test::BoatState sliding = boat_test::stateOf(g);
    EXPECT_FALSE(sliding.colliderOn);
    EXPECT_FALSE(sliding.gravity);
    EXPECT_TRUE(sliding.kinematic);
    EXPECT_EQ(g.playing(), boat_test::slideClip);
    EXPECT_FLOAT_EQ(g.sound->volume, 0.6f);
    // The bars stop when the slide starts, but the water freezes only when it ends.
    EXPECT_FALSE(moving.frozen());

    g.runUntil(2.5);
    const float halfway = g.boat->transform().position().x;
    EXPECT_GT(halfway, boat_test::inClearPointFar.x);
    EXPECT_LT(halfway, boat_test::homeX);

    g.runUntil(3.45);
    EXPECT_FALSE(moving.frozen());
    EXPECT_EQ(g.rig->parent(), &g.mover->object());

    g.runUntil(3.55);  // arrived: the landing starts
    EXPECT_FLOAT_EQ(g.boat->transform().position().x, boat_test::homeX);
    // The slide goes along x alone, so the height is still the one the boat came in with.
    EXPECT_FLOAT_EQ(g.boat->transform().position().y, boat_test::inClearPointFar.y);
    EXPECT_TRUE(moving.frozen());
    EXPECT_NE(g.rig->parent(), &g.mover->object()) << "the rig stays behind";
    EXPECT_EQ(g.mediumImpacts(), 1);
    const boat_test::BoatState landing = boat_test::stateOf(g);
    EXPECT_TRUE(landing.passengersOnStage);
    EXPECT_FLOAT_EQ(landing.passengerDrag, 2.0f);
    EXPECT_GT(velocityX(first) * side, 0.0f) << "the first one jumps toward the landing side";
    EXPECT_FLOAT_EQ(velocityX(second), 0.0f);
    // The rocking tilted them a little while they rode the boat.
    const float firstZ = first->transform().position().z;
    // The depths are recorded at the landing, so the checks below measure only the step of one
    // unit toward the camera that goes with each jump.
    const float secondZ = second->transform().position().z;

    g.runUntil(3.65);
    EXPECT_NEAR(first->transform().position().z, firstZ - 1.0f, 1e-4);
    // The second passenger has not stepped forward yet; that comes with the later jump.
    EXPECT_NEAR(second->transform().position().z, secondZ, 1e-4);
    g.runUntil(3.9);
    EXPECT_EQ(g.playing(), boat_test::ashoreClip);
    EXPECT_FLOAT_EQ(g.sound->volume, 1.0f);
    g.runUntil(4.55);
    EXPECT_FLOAT_EQ(velocityX(second), 0.0f);
    g.runUntil(4.65);
    EXPECT_GT(velocityX(second) * side, 0.0f) << "then the second one";
    g.runUntil(4.75);
    EXPECT_NEAR(second->transform().position().z, secondZ - 1.0f, 1e-4);

    g.runUntil(5.05);
    // The camera ends two units past home on the landing side. With a 60 degree field of view, for
    // example, its height would be 0.3 * 25 * tan(30) = about 4.33.
    const dw::Vec3 cam = g.cameraAt();
    EXPECT_NEAR(cam.x, boat_test::homeX + 2.0f * side, 1e-3);
    // Risen by 30 % of the half-height it sees from 25 in front, so the jetty sits in the lower middle.
    EXPECT_NEAR(cam.y, 0.3f * 25.0f * std::tan(glm::radians(g.camera->fieldOfView) * 0.5f), 1e-3);
    EXPECT_NEAR(cam.z, -25.0f, 1e-3);

    g.runUntil(5.65);
    EXPECT_EQ(g.storedIndex(), 0);
    EXPECT_EQ(g.raised("ClearStage"), 0);
    // Taken just before the clear, so that a later difference can only come from the waves and not
    // from the jumps.
    const dw::Quat humanBefore = g.human->transform().rotation();
    const dw::Quat human2Before = g.human2->transform().rotation();
    g.runUntil(5.75);
    EXPECT_EQ(g.storedIndex(), 1) << "cleared";
    EXPECT_EQ(g.raised("ClearStage"), 1);
    EXPECT_TRUE(g.game->ui->clearUI[0]->activeSelf()) << "the clear screen opens";
    EXPECT_NE(g.human->transform().rotation(), humanBefore) << "human waves first, whichever side";
    // An exact comparison: human2 must not have turned at all yet, as its wave starts a little
    // later.
    EXPECT_EQ(g.human2->transform().rotation(), human2Before);
    g.runUntil(5.85);
    EXPECT_NE(g.human2->transform().rotation(), human2Before);

    g.runUntil(8.5);
    EXPECT_TRUE(isIdentity(g.human->transform().rotation())) << "the waves end upright";
    EXPECT_TRUE(isIdentity(g.human2->transform().rotation()));
    EXPECT_EQ(g.ver->temp.activeCount(), 1u) << "only the rocking goes on";
    EXPECT_EQ(moving.bar->object().transform().localRotation(), barTurn) << "the bar stayed still";
    // Checked again almost three seconds later, so a clear raised twice would show.
    EXPECT_EQ(g.raised("ClearStage"), 1);
  }
}

TEST(BoatClear, PassengersBesideTheBoatRideItHomeInTheirSeatsTheFirstToJumpNearerHome) {
  for (const bool isLeft : {true, false}) {
    SCOPED_TRACE(isLeft ? "landing to the left" : "landing to the right");
    BoatGame g({.isLeft = isLeft});
    const float side = isLeft ? -1.0f : 1.0f;
    dw::Object* first = isLeft ? g.human : g.human2;
    dw::Object* second = isLeft ? g.human2 : g.human;
    g.moveBoat(boat_test::inClearPointFar);
    // Both washed to the same end of the boat, the first one farther from home.
    const dw::Vec3 end = boat_test::inClearPointFar + dw::Vec3(-side * 0.9f, 0.9f, 0.0f);
    for (dw::Object* p : {first, second}) {
      // With a landing to the left, the second stands 0.9 right of the boat's spot and the first
      // 1.2, both on the end away from the landing. The first has to be brought past the second to
      // reach its seat.
      p->transform().setPosition(end + dw::Vec3(p == first ? -side * 0.3f : 0.0f, 0.0f, 0.0f));
      // Keeps them from falling before the boat picks them up.
      p->getComponent<dw::RigidBody>()->setUseGravity(false);
    }

    g.runUntil(3.45);  // near the end of the slide
    for (dw::Object* p : {first, second}) {
      EXPECT_TRUE(p->getComponent<dw::RigidBody>()->isKinematic()) << "held on the boat while it slides";
      // Seats are in the boat's own frame, at equal distances on either side of its middle, with
      // the first passenger on the landing side.
      const dw::Vec3 seat{(p == first ? side : -side) * VerTest::seatX, VerTest::seatY, 0.0f};
      EXPECT_NEAR(glm::length(p->transform().localPosition() - seat), 0.0f, 0.05f) << "in its seat on the deck";
    }
    g.runUntil(3.55);  // the landing: free again, the first one jumping from the seat nearer home
    EXPECT_FALSE(first->getComponent<dw::RigidBody>()->isKinematic());
    EXPECT_FALSE(second->getComponent<dw::RigidBody>()->isKinematic());
    // The seats' order must still hold as they are let go, with more than half a unit between the
    // two.
    EXPECT_GT((first->transform().position().x - second->transform().position().x) * side, 0.5f);
  }
}

TEST(BoatClear, ItsSoundsFollowTheSettingTheSlideAndThePeopleLost) {
  struct Case {
    const char* name;
    dw::Vec3 enterAt;
    bool soundOn;
    // Against the full count of 13, a count of 11 means two lost and still gives the ashore sound,
    // while 10 means three lost and silences it.
    int startCnt;
    bool slideSound;
    bool ashoreSound;
  };
  // A boat that enters near its home has no slide to make, so the slide sound is missing while the
  // ashore sound still comes.
  for (const Case& c : {Case{"all aboard", boat_test::inClearPointFar, true, 13, true, true},
                        Case{"already home", boat_test::inClearPointNear, true, 13, false, true},
                        Case{"sound off", boat_test::inClearPointFar, false, 13, false, false},
                        Case{"two people lost", boat_test::inClearPointFar, true, 11, true, true},
                        Case{"three people lost", boat_test::inClearPointFar, true, 10, true, false}}) {
    SCOPED_TRACE(c.name);
    BoatGame g({.soundOn = c.soundOn});
    g.game->ui->startCnt = c.startCnt;
    g.moveBoat(c.enterAt);
    g.runUntil(1.55);
    // Compares two truths: where no slide sound is due, it only asks that this clip is not the one
    // playing.
    EXPECT_EQ(g.playing() == boat_test::slideClip, c.slideSound);
    g.runUntil(3.9);
    EXPECT_EQ(g.playing() == boat_test::ashoreClip, c.ashoreSound);
    g.runUntil(5.8);
    EXPECT_EQ(g.storedIndex(), 1) << "the stage clears all the same";
  }
}

TEST(BoatClear, ARestartCutsTheSequenceShortWithoutAClear) {
  // One moment in each phase: during the slide, between the two jumps, and just before the clear
  // at about 5.7 s.
  for (const double at : {2.5, 4.0, 5.6}) {
    SCOPED_TRACE(at);
    BoatGame g;
    Moving moving(g);
    g.moveBoat(boat_test::inClearPointFar);
    g.runUntil(at);
    g.restart();
    // Longer than the whole sequence takes, so any step left over from before the restart would
    // have run by now.
    g.run(8);
    EXPECT_EQ(g.storedIndex(), 0);
    EXPECT_EQ(g.raised("ClearStage"), 0);
    const dw::Vec3 cam = g.cameraAt();
    EXPECT_NEAR(cam.x, 0.0f, 1e-3);
    EXPECT_NEAR(cam.z, -47.5f, 1e-3) << "the camera's move in was called off";
    EXPECT_TRUE(boat_test::stateOf(g).passengersOnStage);
    // Back from the 2.0 that the landing sets, so a restart after the landing must undo that too.
    EXPECT_FLOAT_EQ(boat_test::stateOf(g).passengerDrag, 0.5f);
  }
}

}  // namespace
