// The small pieces: the bar highlight with its sound, the hinge tied to its body only while active, and
// the anchor line that follows its four anchors.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/pieces/hinge_controller.h"
#include "game/pieces/line_test.h"
#include "game/pieces/spark_effect_test.h"
#include "tests/game/pieces/pieces_test_support.h"

using namespace dw::game;

namespace pieces_test {
namespace {

TEST(BarHighlight, SelectingDarkensTheLineAndPlaysWhileSoundIsOn) {
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    PiecesGame g;
    dw::Object& bar = g.stage.createChild("Bar");
    dw::SpriteRenderer& line = bar.createChild("Guide").addComponent<dw::SpriteRenderer>();
    // Set by hand, so that the first check depends on the piece colouring the line and not on the
    // renderer's default.
    line.color = {1, 0, 0, 1};
    dw::AudioSource& sound = bar.addComponent<dw::AudioSource>();
    sound.clip = "tick";
    SparkEffectTest& spark = bar.addComponent<SparkEffectTest>();
    spark.barGuideLine = line.ref<dw::SpriteRenderer>();
    g.start();
    g.frame();  // its first frame: the sound is taken then
    g.game.ui->isFlag = soundOn;
    EXPECT_EQ(line.color, SparkEffectTest::restingColor);

    // Deselecting comes first on purpose: it must be harmless for a bar that was never selected.
    spark.OffSelectedBar();
    EXPECT_EQ(line.color, SparkEffectTest::restingColor) << "deselecting an unselected bar";
    spark.OnSelectedBar();
    g.run(0.2);
    // The position is kept before the second selection, which sets it back to 0. After 0.2 s of
    // play it must be past 0.1, or the later check for 0 would prove nothing.
    const double heard = sound.position();
    spark.OnSelectedBar();
    EXPECT_EQ(line.color, SparkEffectTest::selectedColor);
    EXPECT_EQ(sound.isPlaying(), soundOn);
    if (soundOn) {
      EXPECT_GT(heard, 0.1);
      EXPECT_EQ(sound.position(), 0.0) << "the second selection plays it again from its start";
    }
    // The bar is still selected here, so the restart itself has to bring the resting colour back.
    g.game.stageManager->OnResetBtn();
    EXPECT_EQ(line.color, SparkEffectTest::restingColor) << "a restart shows it at rest";
  }
}

TEST(HingeLink, TheHingeHoldsItsBodyOnlyWhileItsObjectIsActive) {
  PiecesGame g;
  dw::Object& anchor = g.stage.createChild("Anchor");
  anchor.transform().setLocalPosition({1, 0, 0});
  dw::RigidBody& body = anchor.addComponent<dw::RigidBody>();
  // A kinematic body is not moved by forces or gravity, so the anchor stays in place while the
  // door hangs on it.
  body.setIsKinematic(true);
  dw::Object& door = g.stage.createChild("Door");
  door.addComponent<dw::RigidBody>();
  dw::HingeJoint& joint = door.addComponent<dw::HingeJoint>();
  HingeController& link = door.addComponent<HingeController>();
  link.targetRB = body.ref<dw::RigidBody>();
  // An active controller with no joint beside it, there to draw the report that is counted at the
  // end.
  dw::Object& loose = g.stage.createChild("Loose");
  loose.addComponent<HingeController>();
  g.start();
  g.frame();
  EXPECT_EQ(link.hg.get(), &joint);
  EXPECT_EQ(joint.connectedBody().get(), &body);
  EXPECT_TRUE(joint.isConnected());

  // The door goes inactive through its parent, and the joint must let go of its body at once,
  // before another frame runs.
  g.stage.setActive(false);
  EXPECT_FALSE(joint.connectedBody());
  g.stage.setActive(true);
  g.frame();
  EXPECT_EQ(joint.connectedBody().get(), &body);
  EXPECT_TRUE(joint.isConnected());
  // The stage has been activated twice by now, yet the absent joint is reported a single time.
  EXPECT_EQ(g.logs.count("HingeController on \"Loose\": no HingeJoint on the object"), 1);
}

TEST(AnchorLine, FourPointsFollowTheirAnchorsTwoUnitsFurtherAlongZ) {
  PiecesGame g;
  dw::Object& rope = g.stage.createChild("Rope");
  dw::LineRenderer& lr = rope.addComponent<dw::LineRenderer>();
  LineTest& line = rope.addComponent<LineTest>();
  std::vector<dw::Object*> anchors;
  for (int i = 0; i < 4; ++i) {
    dw::Object& a = g.stage.createChild("Anchor " + std::to_string(i));
    // Every anchor gets a different place, so points in the wrong order would fail. Anchor 2
    // stands at (2, 4, -1) and its point belongs at (2, 4, 1).
    a.transform().setLocalPosition({float(i), float(i * i), -1});
    line.targetPos[i] = a.ref();
    anchors.push_back(&a);
  }
  g.start();
  g.frame();
  ASSERT_EQ(lr.points.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lr.points[i], anchors[i]->transform().position() + dw::Vec3(0, 0, 2));

  // Moving the parent checks that world positions are used. Local (7, 7, 7) under a stage raised
  // by 3 is (7, 10, 7) in the world, and two further along z gives (7, 10, 9).
  g.stage.transform().setPosition({0, 3, 0});
  anchors[2]->transform().setLocalPosition({7, 7, 7});
  g.frame();
  ASSERT_EQ(lr.points.size(), 4u);
  EXPECT_EQ(lr.points[2], dw::Vec3(7, 10, 9));
  EXPECT_EQ(lr.points[0], dw::Vec3(0, 3, 1));

  anchors[3]->destroy();
  // Six frames pass without the fourth anchor, so a report made in each frame would be counted
  // more than once.
  g.run(0.1);
  ASSERT_EQ(lr.points.size(), 4u) << "a lost anchor leaves its point where it was";
  EXPECT_EQ(g.logs.count("LineTest on \"Rope\": needs 4 anchors in targetPos"), 1);
}

}  // namespace
}  // namespace pieces_test
