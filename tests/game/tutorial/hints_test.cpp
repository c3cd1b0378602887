// The hint hand's glide and its jump back, its hiding at a clear and its return after a restart; the
// hint picture's pop-in, its hiding, and the effect camera set it holds aside while shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/tuto_hand.h"
#include "game/flow/tuto_image.h"
#include "tests/support/scratch.h"

using namespace dw::game;

namespace {

using dw::Object;
using dw::Vec3;

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) { return glm::length(a - b) < tolerance; }

/// A stage lifted off the origin, so the hand's local and world positions differ, with a hand that
/// rests on a pin and glides 3 units up; the game manager whose ClearStage hides it.
class HintHand : public ::testing::Test {
 public:
  static constexpr Vec3 stageAt{2.0f, 10.0f, 0.0f};
  static constexpr Vec3 restLocal{1.0f, 2.0f, -1.5f};
  static constexpr Vec3 goalLocal{1.0f, 5.0f, -1.5f};

  HintHand() {
    stage.transform().setPosition(stageAt);
    hand.setActive(false);
    hand.transform().setLocalPosition(restLocal);
    tuto.targetPos = goalLocal;
  }

  /// Shows the hand and returns the game time it was shown at.
  double show() {
    hand.setActive(true);
    return engine.clock().time();
  }
  /// Runs until `seconds` after `since` on the game clock.
  void runTo(double since, double seconds) { engine.runFor(since + seconds - engine.clock().time()); }
  /// How far along the glide the hand is: 0 at its rest place, 1 at its goal.
  float along() const { return (hand.transform().localPosition().y - restLocal.y) / (goalLocal.y - restLocal.y); }
  bool atRest() const { return near(hand.transform().localPosition(), restLocal); }

  dw::test::LogCapture logs;
  dw::Engine engine{logs.log()};
  GameManager& game = engine.scene().createObject("Managers").addComponent<GameManager>();
  Object& stage = engine.scene().createObject("Stage");
  Object& hand = stage.createChild("Hint Hand");
  TutoHand& tuto = hand.addComponent<TutoHand>();
};

TEST_F(HintHand, RestsTwoSecondsThenGlidesEveryThreeAndJumpsBack) {
  struct Moment {
    double at;    // seconds after the hand is shown
    float along;  // 0 at rest, 1 at the goal
  };
  // Glides from 2 s to 4 s and from 5 s to 7 s, eased out (three quarters of the way at half time).
  const Moment moments[] = {{1.9, 0.0f}, {3.0, 0.75f}, {3.95, 1.0f}, {4.05, 0.0f}, {4.95, 0.0f},
                            {6.0, 0.75f}, {6.95, 1.0f}, {7.05, 0.0f}, {9.0, 0.75f}};
  const double shown = show();
  EXPECT_TRUE(near(tuto.startPos, stageAt + restLocal)) << "the start is a world position";
  for (const Moment& m : moments) {
    SCOPED_TRACE("at " + std::to_string(m.at) + " s");
    runTo(shown, m.at);
    EXPECT_NEAR(along(), m.along, 0.03f);
    EXPECT_NEAR(hand.transform().localPosition().x, restLocal.x, 1e-4f);
    EXPECT_NEAR(hand.transform().localPosition().z, restLocal.z, 1e-4f);
  }
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(HintHand, AStillHandStaysWhereItIsPlacedAndStillHidesAtTheClear) {
  tuto.isMove = false;
  const double shown = show();
  runTo(shown, 6.0);
  EXPECT_TRUE(atRest());
  game.ClearStage.raise();
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_TRUE(atRest());
}

TEST_F(HintHand, HiddenMidGlideItComesBackFromItsPlaceWithTheFullWait) {
  const std::size_t listenersBefore = game.ClearStage.size();
  struct Hiding {
    const char* name;
    void (*hide)(HintHand&);
    void (*showAgain)(HintHand&);
  };
  const Hiding hidings[] = {
      {"the stage is cleared", [](HintHand& f) { f.game.ClearStage.raise(); },
       [](HintHand& f) { f.hand.setActive(true); }},
      {"the stage restarts", [](HintHand& f) { f.stage.setActive(false); },
       [](HintHand& f) { f.stage.setActive(true); }},
      // Its object stays active, so nothing but the hand itself stops its routine.
      {"the hand is switched off", [](HintHand& f) { f.tuto.setEnabled(false); },
       [](HintHand& f) { f.tuto.setEnabled(true); }},
  };
  for (const Hiding& h : hidings) {
    SCOPED_TRACE(h.name);
    const double shown = show();
    EXPECT_EQ(game.ClearStage.size(), listenersBefore + 1);
    runTo(shown, 3.0);
    ASSERT_GT(along(), 0.5f) << "mid-glide";
    h.hide(*this);
    EXPECT_TRUE(atRest()) << "put back at once";
    EXPECT_EQ(game.ClearStage.size(), listenersBefore) << "stops listening while hidden";

    // The killed glide must not go on moving the hidden hand, nor the stopped routine start another.
    runTo(shown, 3.5);
    EXPECT_TRUE(atRest());
    h.showAgain(*this);
    const double again = engine.clock().time();
    EXPECT_EQ(game.ClearStage.size(), listenersBefore + 1);
    runTo(again, 1.9);
    EXPECT_TRUE(atRest()) << "waits its 2 s again";
    runTo(again, 3.0);
    EXPECT_NEAR(along(), 0.75f, 0.03f);
    hand.setActive(false);
  }
  EXPECT_TRUE(logs.lines().empty());
}

/// A picture that the scene leaves at scale 0, to grow to (2, 2, 1), with an effect camera set.
class HintPicture : public ::testing::Test {
 public:
  static constexpr Vec3 full{2.0f, 2.0f, 1.0f};

  HintPicture() {
    picture.setActive(false);
    picture.transform().setLocalScale({0, 0, 0});
    image.toScaleValue = full;
    cameraSet.transform().setLocalPosition({0, 0, 0});
    image.effectCameraSet = cameraSet.ref();
  }
  float scale() const { return picture.transform().localScale().x; }

  dw::test::LogCapture logs;
  dw::Engine engine{logs.log()};
  Object& cameraSet = engine.scene().createObject("Effect Camera Set");
  Object& picture = engine.scene().createObject("Hint Picture");
  TutoImage& image = picture.addComponent<TutoImage>();
};

TEST_F(HintPicture, PopsInWithAnOvershootEachTimeItIsShownAndVanishesAtOnceWhenHidden) {
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    picture.setActive(true);
    EXPECT_TRUE(near(cameraSet.transform().localPosition(), TutoImage::effectCameraShownAt));
    float peak = 0.0f;
    for (int frame = 0; frame < 60 * 3 / 2 - 1; ++frame) {
      engine.runFrames(1);
      peak = std::max(peak, scale());
    }
    EXPECT_LT(scale(), full.x + 0.2f);
    EXPECT_GT(peak, full.x * 1.02f) << "overshoots before settling";
    engine.runFor(0.1);
    EXPECT_TRUE(near(picture.transform().localScale(), full));

    picture.setActive(false);
    EXPECT_TRUE(near(picture.transform().localScale(), {0, 0, 0}));
    EXPECT_TRUE(near(cameraSet.transform().localPosition(), {0, 0, 0}));
  }
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(HintPicture, HiddenMidPopInItStaysAtZeroAndGrowsFromZeroWhenShownAgain) {
  picture.setActive(true);
  engine.runFor(0.5);
  ASSERT_GT(scale(), 0.5f);
  picture.setActive(false);
  // The killed pop-in must not go on growing the hidden picture.
  engine.runFor(2.0);
  EXPECT_EQ(scale(), 0.0f);

  picture.setActive(true);
  engine.runFrames(1);
  EXPECT_GT(scale(), 0.0f);
  EXPECT_LT(scale(), 0.3f) << "grows from zero";
  engine.runFor(1.6);
  EXPECT_TRUE(near(picture.transform().localScale(), full));
}

}  // namespace
