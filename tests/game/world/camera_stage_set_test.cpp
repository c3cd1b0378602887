// The stage camera settings: the field of view per stage, releasing late stages' water, and freezing the
// water a few seconds into an interstitial.

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/flow/ads_manager.h"
#include "game/flow/stage_manager.h"
#include "game/services/ad_water.h"
#include "game/world/camera_stage_set.h"
#include "game/world/water_physics_control.h"

using namespace dw::game;

namespace {

class StageCamera : public ::testing::Test {
 protected:
  StageCamera() {
    dw::Object& cam = engine.scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<dw::Camera>();
  }
  /// A water body of `drops` drops, under `parent` (a root when null); `kinematic` drops start held.
  WaterPhysicsControl& water(int drops, dw::Object* parent = nullptr, bool kinematic = false) {
    dw::Object& root = engine.scene().createObject("Water", parent);
    for (int i = 0; i < drops; ++i) {
      dw::Object& d = engine.scene().createObject("drop", &root);
      d.transform().setPosition({static_cast<float>(i), 5.0f, 0.0f});
      d.addComponent<dw::SphereCollider>();
      d.addComponent<dw::RigidBody>().setIsKinematic(kinematic);
    }
    return root.addComponent<WaterPhysicsControl>();
  }
  static int frozen(const WaterPhysicsControl& w) {
    int n = 0;
    for (dw::RigidBody* rb : w.object().getComponentsInChildren<dw::RigidBody>(true)) n += rb->isKinematic() ? 1 : 0;
    return n;
  }

  /// A stage, hidden until `show` switches it on, with the camera settings of `fow` (0: the default).
  CameraStageSet& stage(int fow) {
    dw::Object& s = engine.scene().createObject("Stage");
    s.setActive(false);
    CameraStageSet& set = s.addComponent<CameraStageSet>();
    if (fow > 0) set.StageFow = fow;
    return set;
  }
  static void show(CameraStageSet& set) { set.object().setActive(true); }

  dw::Engine engine;
  dw::Camera* camera = nullptr;
};

TEST_F(StageCamera, ShowingAStageSetsItsFieldOfView) {
  struct Case {
    int fow;
    float expected;
  };
  for (const Case c : {Case{0, 45.0f}, Case{30, 30.0f}, Case{60, 60.0f}}) {
    camera->fieldOfView = 90.0f;
    CameraStageSet& set = stage(c.fow);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f) << "hidden stages leave the camera alone";
    show(set);
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.expected) << c.fow;
  }
}

TEST_F(StageCamera, TheWaterFreezesThreeSecondsIntoAnInterstitial) {
  WaterPhysicsControl& w = water(3);
  CameraStageSet& set = stage(0);
  show(set);
  engine.runFrames(1);
  set.startRoutine(&CameraStageSet::ISCallStopWater);
  engine.runFor(2.9);
  EXPECT_EQ(frozen(w), 0);
  engine.runFor(0.2);
  EXPECT_EQ(frozen(w), 3);
  // Closing the ad lets it go again.
  AdWater::of(engine).release.raise();
  EXPECT_EQ(frozen(w), 0);
}

// The stage's water bodies are its own children, as in every stage: the stage object is enabled before
// them, so its camera settings must not count on them being active yet.
TEST_F(StageCamera, LateStagesReleaseTheirOwnWaterWhenShown) {
  struct Case {
    int stageNumber;
    bool shownBefore;  // shown once and cleared (the arrival froze the water), else shown for the first time
    int frozenAfter;
  };
  dw::Object& managers = engine.scene().createObject("Managers");
  StageManager& stages = managers.addComponent<StageManager>();
  // Water a clear froze flows again whenever its stage is shown again, before the loop as in it; drops the
  // file holds are let go only from number 80 on.
  for (const Case c : {Case{79, false, 2}, Case{80, false, 0}, Case{81, false, 0}, Case{79, true, 0}, Case{80, true, 0},
                       Case{81, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.stageNumber << (c.shownBefore ? " again" : " first"));
    CameraStageSet& set = stage(0);
    dw::Object& s = set.object();
    // First showing: the drops are held in the file. Shown again: they flowed, then the clear froze them.
    WaterPhysicsControl& w = water(2, &s, !c.shownBefore);
    if (c.shownBefore) {
      stages.facebookStageLevel = 40;  // its first showing, on the way to the loop
      show(set);
      engine.runFrames(1);
      w.WaterStop();
      s.setActive(false);
    }
    stages.facebookStageLevel = c.stageNumber;
    show(set);
    engine.runFrames(2);
    EXPECT_EQ(frozen(w), c.frozenAfter);
    s.setActive(false);
  }
}

}  // namespace
