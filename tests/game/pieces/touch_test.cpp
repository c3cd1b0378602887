// Touches on the pieces through the real pointer, camera ray and physics ray cast: a pin pulled by a tap
// or by a drag that ends on its outward side, a press over the interface that picks nothing, a water
// switch that opens with its sound, a carrier that takes its bar along, and the lever a restart stops.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "game/pieces/pin_move.h"
#include "game/pieces/rotate_bar_test.h"
#include "platform/haptics/haptics.h"
#include "tests/game/pieces/pieces_test_support.h"

using namespace dw::game;

namespace pieces_test {
namespace {

// A pull switches the pin's colliders off and they stay off until a restart, so the box alone
// tells whether the pin was pulled, both during the slide and after it.
bool pulling(dw::Object& pin) { return !pin.getComponent<dw::BoxCollider>()->enabled(); }

TEST(TouchPins, ATapPullsThePinAndItSlidesOutAlongItsParentsX) {
  PiecesGame g;
  dw::Object& pin = g.addPin("Pin", {0, 0, 0});
  g.start();

  g.tap({0, 0, 0});
  // Checked straight after the release, so the pull has to begin in that very frame.
  EXPECT_TRUE(pulling(pin));
  EXPECT_FALSE(g.touch->hit.picked()) << "the release clears the pick";
  EXPECT_FALSE(g.touch->dragHandlePos);
  EXPECT_EQ(dw::platform::Haptics::of(g.engine()).played(dw::platform::HapticImpact::Medium), 1);
  // 120 frames are enough for all 100 steps of 0.75, which end at x = 75.
  g.run(2);
  EXPECT_NEAR(pin.transform().localPosition().x, 75.0f, 1e-3f);
  EXPECT_NEAR(pin.transform().localPosition().y, 0.0f, 1e-6f);
}

TEST(TouchPins, WhereADragEndsOnThePinsOwnXAxisDecidesThePull) {
  struct Case {
    const char* name;
    float pinDegrees;
    dw::Vec2 drag;  // pixels on the screen, y down
    bool pulled;
  };
  // The sign of the travel along the pin's own x decides, and zero counts as outward, which is why
  // a plain tap pulls. Screen y points down, so (0, -120) is a drag upwards; a pin turned by 90
  // degrees has its x pointing up and is pulled by it, and one turned by 180 is pulled by a drag
  // to the left.
  for (const Case& c : {Case{"outward along x", 0, {120, 0}, true},
                        Case{"inward along x", 0, {-120, 0}, false},
                        Case{"straight across, however short", 0, {0, 1}, true},
                        Case{"up a vertical pin", 90, {0, -120}, true},
                        Case{"down a vertical pin", 90, {0, 120}, false},
                        Case{"outward along a pin pointing left", 180, {-120, 0}, true}}) {
    SCOPED_TRACE(c.name);
    PiecesGame g;
    dw::Object& pin = g.addPin("Pin", {0, 0, 0}, c.pinDegrees);
    dw::Object& handle = *pin.child(0);
    g.start();

    const dw::Vec2 from = g.pixelOf({0, 0, 0});
    g.drag(from, c.drag);
    EXPECT_EQ(pulling(pin), c.pulled);
    // The handle stays where the last hold put it: 400 pixels a world unit, following the finger.
    const dw::Vec3 travel(c.drag.x * TouchManager::distanceBalanceValue, -c.drag.y * TouchManager::distanceBalanceValue, 0);
    // A pulled pin has taken one step out since; the handle went with it.
    const dw::Vec3 fromPin = handle.transform().position() - pin.transform().position();
    // Measured from the pin because a pulled pin has already moved. At 400 pixels a unit, 120
    // pixels put the handle 0.3 units away.
    EXPECT_NEAR(fromPin.x, travel.x, 1e-4f);
    EXPECT_NEAR(fromPin.y, travel.y, 1e-4f);
    if (!c.pulled) {
      // The handle is still 0.3 units inward from the drag before, yet the tap must pull: the old
      // offset may not count against the new touch.
      g.tap({0, 0, 0});
      EXPECT_TRUE(pulling(pin)) << "a pin left in place can be picked again";
    }
  }
}

TEST(TouchPins, APulledPinCanNoLongerBePicked) {
  PiecesGame g;
  dw::Object& pin = g.addPin("Pin", {0, 0, 0});
  g.start();
  g.tap({0, 0, 0});
  // Without a pull the colliders would still be on and the press below would test nothing, so the
  // test ends here.
  ASSERT_TRUE(pulling(pin));
  // One step out, its box would still cover the point; but its colliders are off.
  g.press(g.pixelOf({0, 0, 0}));
  EXPECT_FALSE(g.touch->hit.picked());
  EXPECT_FALSE(g.touch->dragHandlePos);
  g.release(g.pixelOf({0, 0, 0}));
}

TEST(TouchPins, OnlyTheNearestHitCountsAndTheInterfaceKeepsItsTaps) {
  struct Case {
    const char* name;
    bool glassInFront;
    bool buttonOnTop;
  };
  for (const Case& c : {Case{"untagged glass in front", true, false}, Case{"an interface button on top", false, true}}) {
    SCOPED_TRACE(c.name);
    PiecesGame g;
    dw::Object& pin = g.addPin("Pin", {0, 0, 0});
    if (c.glassInFront) {
      dw::Object& glass = g.stage.createChild("Guard");
      // The camera stands at z -10 and the pin at 0, so a pane at -2 is the first thing the
      // picking ray meets. It is 6 units wide and covers the whole pin.
      glass.transform().setLocalPosition({0, 0, -2});
      glass.addComponent<dw::BoxCollider>().setSize({6, 6, 0.1f});
    }
    if (c.buttonOnTop) g.addScreenButton();
    g.start();

    g.press(g.pixelOf({0, 0, 0}));
    // The two cases block the pin in different ways: the pane is itself picked but starts no drag,
    // while the button keeps the press from picking anything.
    EXPECT_EQ(g.touch->hit.picked(), c.glassInFront) << "the guard is picked, as any untagged piece";
    EXPECT_FALSE(g.touch->dragHandlePos);
    g.release(g.pixelOf({0, 0, 0}));
    EXPECT_FALSE(g.touch->hit.picked());
    EXPECT_FALSE(pulling(pin));
  }
}

TEST(TouchPins, APressStartsAfreshWhenTheLastReleaseNeverArrived) {
  PiecesGame g;
  dw::Object& pin = g.addPin("Pin", {0, 0, 0});
  dw::Object& rock = g.stage.createChild("Rock");
  // Three units above the pin and only one unit high, so a tap on it cannot touch the pin's box.
  rock.transform().setLocalPosition({0, 3, 0});
  rock.addComponent<dw::BoxCollider>();
  g.start();

  // An overlay takes the gesture mid-drag: its release never reaches the game.
  g.press(g.pixelOf({0, 0, 0}));
  ASSERT_TRUE(g.touch->dragHandlePos);
  g.pointer.capture();
  g.release(g.pixelOf({0, 0, 0}));
  // The next gesture begins on something else and ends with a tap's stillness.
  g.tap({0, 3, 0});
  // A tap has no travel, and no travel counts as a pull, so a pin still held from the lost gesture
  // would slide out here.
  EXPECT_FALSE(pulling(pin)) << "the old pin is not pulled by a later tap elsewhere";
  EXPECT_EQ(pin.child(0)->transform().localPosition(), dw::Vec3(0, 0, 0)) << "nor dragged by it";
}

TEST(TouchPins, APinWithoutItsPartsIsReportedAndNotDragged) {
  PiecesGame g;
  dw::Object& pin = g.stage.createChild("Bare pin");
  pin.setTag("Pin");
  // The box lets the ray find the pin; there is no PinMove and no child to serve as the handle, so
  // a pick is made but no drag can start.
  pin.addComponent<dw::BoxCollider>();
  g.start();
  g.tap({0, 0, 0});
  EXPECT_EQ(g.logs.count("TouchManager: pin \"Bare pin\" needs a PinMove and a drag handle"), 1);
  EXPECT_FALSE(g.touch->dragHandlePos);
}

struct SwitchCase {
  const char* name;
  bool soundOn;
};

TEST(TouchSwitches, ATapShowsTheWaterTurnsTheLeverAndPlaysTheSoundWhileSoundIsOn) {
  for (const SwitchCase& c : {SwitchCase{"sound on", true}, SwitchCase{"sound off", false}}) {
    SCOPED_TRACE(c.name);
    PiecesGame g;
    dw::Object& sw = g.addSwitch("Switch", {0, 2, 0});
    g.start();
    g.game.ui->isFlag = c.soundOn;

    g.tap({0, 2, 0});
    EXPECT_TRUE(sw.child(0)->activeSelf());
    // Asked right after the tap, because the clip lasts only half a second and would be over after
    // the run below.
    EXPECT_EQ(g.switchSound->isPlaying(), c.soundOn);
    g.run(1.1);
    const dw::Quat goal = dw::quatFromEuler(TouchManager::leverOpen);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(sw.child(1)->transform().localRotation(), goal)), 1.0f, 1e-5f);

    // Again: the same goal, so nothing turns, and the sound plays once more; the water stays.
    g.run(1);
    g.tap({0, 2, 0});
    // More than two seconds have passed since the first tap and the clip lasts half a second, so a
    // sound heard now comes from this tap.
    EXPECT_EQ(g.switchSound->isPlaying(), c.soundOn);
    g.run(1.1);
    EXPECT_TRUE(sw.child(0)->activeSelf());
    EXPECT_NEAR(std::abs(glm::dot(sw.child(1)->transform().localRotation(), goal)), 1.0f, 1e-5f);
  }
}

TEST(TouchSwitches, ARestartDuringTheLeverTurnStopsTheLeverWhereItIs) {
  PiecesGame g;
  dw::Object& sw = g.addSwitch("Switch", {0, 2, 0});
  g.start();
  g.tap({0, 2, 0});
  // Long enough for the lever to have begun its turn and too short for it to finish.
  g.run(0.4);
  g.game.stageManager->OnResetBtn();
  const dw::Quat stopped = sw.child(1)->transform().localRotation();
  g.run(1);
  // Compared exactly: after the restart not even a small step of the turn may follow.
  EXPECT_EQ(sw.child(1)->transform().localRotation(), stopped);
  // A dot product of 0.999 is about 5 degrees from the goal, so the lever was stopped clearly
  // short of it and not at its end.
  EXPECT_LT(std::abs(glm::dot(stopped, dw::quatFromEuler(TouchManager::leverOpen))), 0.999f) << "not there yet";
  EXPECT_FALSE(g.touch->tem.isActive());
}

TEST(TouchCarriers, ATouchPutsTheBarUnderTheCarrierWhereItStands) {
  PiecesGame g;
  dw::Object& carrier = g.stage.createChild("Carrier");
  carrier.setTag("RotateBar");
  carrier.transform().setLocalPosition({0, -2, 0});
  // The carrier's turn and its scale of 2 would shift, turn and enlarge a bar that merely kept its
  // local values. They make the checks on world position and rotation mean something.
  carrier.transform().setLocalEulerAngles({0, 0, 30});
  carrier.transform().setLocalScale({2, 2, 2});
  carrier.addComponent<dw::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
  dw::Object& bar = g.stage.createChild("Bar");
  bar.transform().setLocalPosition({1.5f, -1, 0});
  carrier.addComponent<RotateBarTest>().rotatebar = bar.ref();
  g.start();

  g.tap({0, -2, 0});
  EXPECT_EQ(bar.parent(), &carrier);
  EXPECT_NEAR(glm::distance(bar.transform().position(), dw::Vec3(1.5f, -1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(bar.transform().rotation(), dw::identityRotation())), 1.0f, 1e-5f);
  // Raising the carrier by 1 takes the bar from y -1 to 0, which a bar that was only listed as a
  // child but not moved along would not do.
  carrier.transform().setLocalPosition({0, -1, 0});
  EXPECT_NEAR(bar.transform().position().y, 0.0f, 1e-5f) << "it moves with the carrier";

  // The second touch aims at the carrier's new place and finds the bar already under it: nothing
  // is added, and nothing is logged.
  g.tap({0, -1, 0});
  EXPECT_EQ(bar.parent(), &carrier);
  EXPECT_EQ(carrier.childCount(), 1u);
  EXPECT_TRUE(g.logs.lines().empty());
}

TEST(TouchCarriers, ACarrierWithoutItsBarOrHoldingItsOwnHolderIsReported) {
  PiecesGame g;
  dw::Object& empty = g.stage.createChild("Empty carrier");
  empty.setTag("RotateBar");
  empty.transform().setLocalPosition({-2, 0, 0});
  empty.addComponent<dw::BoxCollider>();
  // Its rotatebar is left unset, which is the first of the two faults to be reported.
  empty.addComponent<RotateBarTest>();
  dw::Object& arm = g.stage.createChild("Arm");
  dw::Object& inner = arm.createChild("Inner carrier");
  inner.setTag("RotateBar");
  inner.transform().setLocalPosition({2, 0, 0});
  inner.addComponent<dw::BoxCollider>();
  // The bar named here is the carrier's own parent. Putting it under the carrier would close a
  // loop in the object tree, so the request must be turned down and the arm stay under the stage.
  inner.addComponent<RotateBarTest>().rotatebar = arm.ref();
  g.start();

  g.tap({-2, 0, 0});
  g.tap({2, 0, 0});
  EXPECT_EQ(g.logs.count("bar carrier \"Empty carrier\" has no RotateBarTest with a rotatebar"), 1);
  EXPECT_EQ(g.logs.count("bar carrier \"Inner carrier\" cannot take \"Arm\""), 1);
  EXPECT_EQ(arm.parent(), &g.stage);
}

}  // namespace
}  // namespace pieces_test
