// A stage's start duties inside the whole game: the attempt event, the pacing of interstitials from the
// fifth stage on, the review at stage index 10, the water frozen behind an interstitial and the restart
// after it; and the main camera's follow, sub-camera rig and sound switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/ads_manager.h"
#include "game/flow/saved_keys.h"
#include "game/world/camera_move_test.h"
#include "game/world/camera_stage_set.h"
#include "game/world/water_physics_control.h"
#include "platform/ads/ad_network.h"
#include "platform/review/review_service.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace {

using flow_test::FlowGame;
using services_test::FreshInstallTest;
using services_test::LogCapture;
using services_test::TempDir;

constexpr double step = 0.25;  // within the clock's longest game-time frame

/// The flow game with a camera set on every stage, a main camera carrying its rig and listener, the
/// pacing, and three drops of water on every stage. Stored progress and settings are written before the
/// game starts, as an earlier run would have left them.
struct StartGame {
  StartGame(const std::filesystem::path& dir, dw::PrefsDatabase& prefs, int index, int checkPoint, int audioOff = 0)
      : dir(dir) {
    flow_test::store(prefs, index, index + 1);
    prefs.scrambled().setInt(saved_keys::AdsCheckPoint, checkPoint);
    prefs.scrambled().setInt(saved_keys::AudioListen, audioOff);
    prefs.plain().save();
    game = std::make_unique<FlowGame>(prefs.log(), dir, &prefs, 12);
    dw::Scene& scene = game->engine().scene();
    dw::Object& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<dw::Camera>();
    listener = &cam.addComponent<dw::AudioListener>();
    rig = &cam.createChild("Sub camera");
    mover = &cam.addComponent<CameraMoveTest>();
    for (std::size_t i = 0; i < game->stages.childCount(); ++i) {
      dw::Object& stage = *game->stages.child(i);
      sets.push_back(&stage.addComponent<CameraStageSet>());
      dw::Object& water = stage.createChild("Water");
      for (int d = 0; d < 3; ++d) {
        dw::Object& drop = water.createChild("drop");
        drop.transform().setPosition({static_cast<float>(d), 2.0f, 0.0f});
        drop.addComponent<dw::SphereCollider>();
        drop.addComponent<dw::RigidBody>();
      }
      waters.push_back(&water.addComponent<WaterPhysicsControl>());
    }
    net().settings().latencySeconds = step;
    net().settings().initialiseSeconds = step;
    net().settings().interstitialAutoCloseSeconds = 5.0;
    pacing = &scene.createObject("Pacing").addComponent<TimeInterstitialShower>();
    game->firstFrame();
  }
  dw::platform::AdNetwork& net() { return dw::platform::AdNetwork::of(game->engine()); }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += step) game->engine().frame(step);
  }
  int tries() {
    const auto lines = services_test::readLines(dir / "events.jsonl");
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("\"try\"") != std::string::npos;
    }));
  }
  int frozen(int stage) {
    int n = 0;
    for (dw::RigidBody* rb : waters[stage]->object().getComponentsInChildren<dw::RigidBody>(true))
      n += rb->isKinematic() ? 1 : 0;
    return n;
  }

  std::filesystem::path dir;
  std::unique_ptr<FlowGame> game;
  dw::Camera* camera = nullptr;
  dw::AudioListener* listener = nullptr;
  dw::Object* rig = nullptr;
  CameraMoveTest* mover = nullptr;
  TimeInterstitialShower* pacing = nullptr;
  std::vector<CameraStageSet*> sets;
  std::vector<WaterPhysicsControl*> waters;
};

class StageStart : public FreshInstallTest {};

TEST_F(StageStart, ConsultsThePacingAndAsksForTheReviewOnlyWhereTheyBelong) {
  struct Case {
    int index;
    int checkPoint;
    bool paced;
    bool review;
  };
  for (const Case c : {Case{0, 1, false, false}, {3, 1, false, false}, {4, 1, true, false}, {4, 0, false, false},
                       {10, 1, false, true}, {11, 1, true, false}}) {
    SCOPED_TRACE("index " + std::to_string(c.index) + " check point " + std::to_string(c.checkPoint));
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    StartGame g(dir.path(), prefs, c.index, c.checkPoint);
    dw::platform::ReviewService& review = dw::platform::ReviewService::of(g.game->engine());
    review.settings().autoCloseSeconds = 1;
    EXPECT_EQ(g.game->activeStage(), c.index);
    g.run(1);
    EXPECT_EQ(review.dialog().shown(), c.review);
    g.run(31);
    g.game->stageManager->OnResetBtn();  // the pacing says more than 30 s have passed whenever it is asked
    EXPECT_EQ(logs.count("====Interval  "), c.paced ? 1 : 0);
    EXPECT_EQ(g.tries(), 2) << "one attempt per start";
  }
}

TEST_F(StageStart, AnInterstitialFreezesTheWaterThreeSecondsInAndItsRestartIsNoNewAttempt) {
  StartGame g(dir.path(), prefs, 5, 1);
  g.game->ads->LoadInterstitial();
  g.run(3);
  ASSERT_TRUE(g.net().isInterstitialReady(g.game->ads->interstitialAdUnitId));
  g.run(31);
  ASSERT_EQ(g.tries(), 1);

  g.game->stageManager->OnResetBtn();  // more than 30 s since the last ad: this start shows one
  EXPECT_EQ(g.tries(), 2);
  EXPECT_FALSE(g.net().isInterstitialReady(g.game->ads->interstitialAdUnitId)) << "shown";
  g.mover->ReleaseCam();  // as a clear would, to see what the restart behind the ad does with the rig
  g.run(2.5);
  EXPECT_EQ(g.frozen(5), 0);
  g.run(1);
  EXPECT_EQ(g.frozen(5), 3) << "frozen 3 s in";
  g.run(2);  // the ad closes: the water flows again and the stage restarts
  EXPECT_EQ(g.frozen(5), 0);
  EXPECT_EQ(g.game->activeStage(), 5);
  EXPECT_EQ(g.tries(), 2) << "the restart behind the ad is not an attempt";
  EXPECT_NE(g.rig->parent(), &g.mover->object()) << "the rig stays where the clear left it";

  g.game->stageManager->OnResetBtn();
  EXPECT_EQ(g.tries(), 3);
  EXPECT_EQ(g.rig->parent(), &g.mover->object()) << "an ordinary restart brings the rig back";
}

class MainCamera : public FreshInstallTest {};

TEST_F(MainCamera, FollowsItsTargetsHeightAtTheStandingPlaceUntilStopped) {
  StartGame g(dir.path(), prefs, 0, 0);
  dw::Object& boat = g.game->engine().scene().createObject("Boat");
  boat.transform().setPosition({3, 7, 0});
  g.mover->startRoutine(&CameraMoveTest::MainCamMove, boat.ref());
  const dw::Vec3 at = g.mover->object().transform().position();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, 7);
  EXPECT_FLOAT_EQ(at.z, -47.5f);
  boat.transform().setPosition({-2, -4, 1});
  g.run(step);
  EXPECT_FLOAT_EQ(g.mover->object().transform().position().y, -4);
  g.mover->stopAllRoutines();
  boat.transform().setPosition({0, 9, 0});
  g.run(step);
  EXPECT_FLOAT_EQ(g.mover->object().transform().position().y, -4);
}

TEST_F(MainCamera, TheRigIsLeftInPlaceAtAClearAndComesBackOnReset) {
  StartGame g(dir.path(), prefs, 0, 0);
  dw::Object& cam = g.mover->object();
  ASSERT_EQ(g.mover->subCamSet.get(), g.rig);
  cam.transform().setPosition({0, 2, -47.5f});
  g.mover->ReleaseCam();
  cam.transform().setPosition({0, 6, -20});
  EXPECT_FLOAT_EQ(g.rig->transform().position().z, -47.5f) << "it stays behind";
  EXPECT_FLOAT_EQ(g.rig->transform().position().y, 2);
  g.game->stageManager->OnResetBtn();
  EXPECT_EQ(g.rig->parent(), &cam);
  const dw::Vec3 local = g.rig->transform().localPosition();
  EXPECT_FLOAT_EQ(local.y, 0);
  EXPECT_FLOAT_EQ(local.z, 0);
}

TEST_F(MainCamera, TheSoundSwitchStartsFromTheSavedSettingAndSavesEachTurn) {
  for (const int savedOff : {0, 1}) {
    SCOPED_TRACE(savedOff);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    StartGame g(dir.path(), prefs, 0, 0, savedOff);
    EXPECT_EQ(g.listener->enabled(), savedOff == 0);
    EXPECT_EQ(g.mover->isFlag, savedOff == 0);
    g.mover->OnOffAudio();
    EXPECT_EQ(g.listener->enabled(), savedOff == 1);
    EXPECT_EQ(prefs.scrambled().getInt(saved_keys::AudioListen, -1), savedOff == 0 ? 1 : 0);
  }
}

}  // namespace
