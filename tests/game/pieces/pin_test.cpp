// The pull of a pin and its restart: the sound at a fresh pitch while sound is on, the haptic tick while
// vibration is on, colliders off for the whole slide, 100 steps out, and one Reset handler per pin
// however often it is enabled.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "game/flow/stage_manager.h"
#include "game/pieces/pin_move.h"
#include "platform/haptics/haptics.h"
#include "tests/game/pieces/pieces_test_support.h"

using namespace dw::game;

namespace pieces_test {
namespace {

// Plain pointers into a live pin, valid only until the pin is destroyed.
struct Parts {
  dw::BoxCollider* box;
  dw::SphereCollider* head;
  dw::BoxCollider* body;
  dw::AudioSource* sound;
  PinMove* move;
};

// Relies on the child order made by addPin: child 0 is the handle, which has no collider, so the
// head is child 1 and the body child 2.
Parts partsOf(dw::Object& pin) {
  return {pin.getComponent<dw::BoxCollider>(), pin.child(1)->getComponent<dw::SphereCollider>(),
          pin.child(2)->getComponent<dw::BoxCollider>(), pin.getComponent<dw::AudioSource>(), pin.getComponent<PinMove>()};
}

// How many of the pin's three colliders are on: 3 for a pin that can be touched, 0 for one being
// pulled.
int solid(const Parts& p) { return int(p.box->enabled()) + int(p.head->enabled()) + int(p.body->enabled()); }

// A running count of the engine's medium ticks, so a test that expects one pull expects exactly 1.
int medium(PiecesGame& g) { return dw::platform::Haptics::of(g.engine()).played(dw::platform::HapticImpact::Medium); }

TEST(PinPull, SoundAndHapticFollowTheirSettings) {
  struct Case {
    bool soundOn;
    int vibrat;  // 0 on
  };
  for (const Case c : {Case{true, 0}, Case{false, 0}, Case{true, 1}, Case{false, 1}}) {
    SCOPED_TRACE("sound " + std::to_string(c.soundOn) + " vibration " + std::to_string(c.vibrat));
    PiecesGame g;
    dw::Object& pin = g.addPin("Pin", {0, 0, 0});
    g.start();
    g.game.ui->isFlag = c.soundOn;
    g.game.ui->VibratOnOff = c.vibrat;
    const Parts p = partsOf(pin);
    // The routine is started directly, without a touch. No frame runs before the checks, so sound,
    // tick and colliders must all be dealt with before the routine first waits.
    p.move->startRoutine(&PinMove::ZMoveDelay);
    EXPECT_EQ(p.sound->isPlaying(), c.soundOn);
    EXPECT_EQ(medium(g), c.vibrat == 0 ? 1 : 0);
    EXPECT_EQ(solid(p), 0);
  }
}

TEST(PinPull, EveryPullPlaysAtAFreshPitchWithinItsRange) {
  PiecesGame g;
  dw::Object& pin = g.addPin("Pin", {0, 0, 0});
  g.start();
  const Parts p = partsOf(pin);
  std::set<float> pitches;
  for (int i = 0; i < 8; ++i) {
    // Puts the pin back to rest before each pull, so that eight slides do not pile up on one pin.
    p.move->PinReset();
    p.move->startRoutine(&PinMove::ZMoveDelay);
    EXPECT_GE(p.sound->pitch, PinMove::minPitch);
    EXPECT_LE(p.sound->pitch, PinMove::maxPitch);
    pitches.insert(p.sound->pitch);
  }
  // The pitch may repeat by chance, so the test asks for at least five different values out of
  // eight, not for eight.
  EXPECT_GT(pitches.size(), 4u);
}

TEST(PinPull, SlidesOneStepAFrameToSeventyFiveOutThenRestsSwitchedOff) {
  PiecesGame g;
  dw::Object& arm = g.stage.createChild("Arm");
  arm.transform().setLocalEulerAngles({0, 0, 90});
  dw::Object& pin = g.addPin("Pin", {0, 0, 0});
  // With false the pin keeps its local values and not its world place, so it turns with the arm
  // and its local x points along the world's y.
  pin.setParent(&arm, false);
  pin.transform().setLocalPosition({1, 2, 0});
  g.start();
  const Parts p = partsOf(pin);
  p.move->startRoutine(&PinMove::ZMoveDelay);
  EXPECT_FLOAT_EQ(pin.transform().localPosition().x, 1.75f) << "the first step is taken at once";
  g.run(0.5);
  // The step taken at once and one for each of the 30 frames make 31 steps of 0.75, which puts x
  // at 1 + 23.25 = 24.25.
  EXPECT_NEAR(pin.transform().localPosition().x, 1.0f + 0.75f * 31, 1e-3f) << "one step a frame at 60 fps";
  g.run(2);
  // All 100 steps of 0.75 make 75, added to the starting x of 1. The 150 frames run so far are
  // more than the slide needs, so this also shows that it ends.
  EXPECT_NEAR(pin.transform().localPosition().x, 76.0f, 1e-3f);
  EXPECT_FLOAT_EQ(pin.transform().localPosition().y, 2.0f);
  EXPECT_NEAR(pin.transform().position().y, 76.0f, 1e-3f) << "along the parent's x, which points up here";
  EXPECT_EQ(p.move->routineCount(), 0);
  EXPECT_FALSE(p.move->enabled());
  EXPECT_EQ(solid(p), 0);
}

TEST(PinReset, ARestartDuringTheSlideStopsItAndMakesThePinSolidAgain) {
  PiecesGame g;
  dw::Object& pin = g.addPin("Pin", {0, 0, 0});
  g.start();
  const Parts p = partsOf(pin);
  g.tap({0, 0, 0});
  // Twelve frames into a slide of 100 steps, so the restart catches the pin on its way.
  g.run(0.2);
  g.game.stageManager->OnResetBtn();
  const float stopped = pin.transform().localPosition().x;
  EXPECT_GT(stopped, 0.0f);
  EXPECT_EQ(solid(p), 3);
  // Time for the rest of the slide to show itself if the restart had not ended the routine.
  g.run(1);
  EXPECT_FLOAT_EQ(pin.transform().localPosition().x, stopped) << "where it then stands is for the position keeping";
  EXPECT_EQ(p.move->routineCount(), 0);
  EXPECT_FALSE(p.move->enabled());
}

TEST(PinReset, EveryEnableLeavesExactlyOneHandlerAndDestructionTakesItAway) {
  struct Case {
    const char* name;
    bool enabledInScene;
  };
  for (const Case c : {Case{"enabled in the scene", true}, Case{"switched off in the scene", false}}) {
    SCOPED_TRACE(c.name);
    PiecesGame g;
    dw::Object& pin = g.addPin("Pin", {0, 0, 0});
    PinMove& move = *pin.getComponent<PinMove>();
    // Done before the first frame, so in the second case the pin wakes with its component already
    // off.
    move.setEnabled(c.enabledInScene);
    dw::Event& reset = g.game.stageManager->Reset;
    g.start();
    EXPECT_FALSE(move.enabled()) << "a pin rests switched off";
    const std::size_t atStart = reset.size();

    // Picked and let go (a drag inward), three times, and a restart between.
    for (int i = 0; i < 3; ++i) g.drag(g.pixelOf({0, 0, 0}), {-100, 0});
    g.game.stageManager->OnResetBtn();
    // One more pick after the restart, to show that a restart neither removes the handler for good
    // nor leaves a second one.
    g.drag(g.pixelOf({0, 0, 0}), {-100, 0});
    const std::size_t afterPicks = reset.size();
    EXPECT_EQ(solid(partsOf(pin)), 3);

    pin.destroy();
    g.frame();
    // The count with the pin gone is the baseline of handlers that belong to others, so the checks
    // need not know how many there are.
    const std::size_t without = reset.size();
    // A pin enabled in the scene has its handler from the start; one switched off gets it at its
    // first pick. After four picks both must be exactly one above the baseline.
    EXPECT_EQ(atStart, without + (c.enabledInScene ? 1 : 0));
    EXPECT_EQ(afterPicks, without + 1);
    // Fires the event once more with the pin gone, so a handler left behind would be called on a
    // destroyed object.
    g.game.stageManager->OnResetBtn();
  }
}

TEST(PinReset, APinBuiltWithoutItsPartsIsReportedOnceAndStillPulls) {
  PiecesGame g;
  dw::Object& pin = g.stage.createChild("Short pin");
  pin.setTag("Pin");
  pin.addComponent<dw::BoxCollider>();
  pin.createChild("Handle");
  PinMove& move = pin.addComponent<PinMove>();
  g.start();
  g.tap({0, 0, 0});
  // The first tap has switched the box off, so this one finds nothing to pick: there is still one
  // report and one running slide.
  g.tap({0, 0, 0});
  EXPECT_EQ(g.logs.count("PinMove on \"Short pin\": missing a sphere collider on child 1 (head), a box collider on "
                         "child 2 (body), its audio source"), 1);
  EXPECT_FALSE(pin.getComponent<dw::BoxCollider>()->enabled());
  EXPECT_EQ(move.routineCount(), 1);
}

}  // namespace
}  // namespace pieces_test
