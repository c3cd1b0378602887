// Projection and picking rays, for several window sizes and camera poses.

#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {

// A camera pose, its view angle in degrees and the window size in pixels it is looked at with.
struct PoseCase {
  const char* name;
  Vec3 position;
  Vec3 euler;
  float fov;
  Vec2 screen;
};

class CameraPoses : public ::testing::TestWithParam<PoseCase> {
 protected:
  Engine engine;
  // Built along with the fixture, after the engine it lives in. SetUp then gives it the pose of
  // the case.
  Camera& cam = engine.scene().createObject("Cam").addComponent<Camera>();
  void SetUp() override {
    const PoseCase& c = GetParam();
    cam.object().transform().setPosition(c.position);
    cam.object().transform().setEulerAngles(c.euler);
    cam.fieldOfView = c.fov;
  }
};

// Goes there and back: a pixel becomes a ray, points along that ray are projected again, and each
// must return to the pixel. This holds for any right pair of functions, so no expected positions
// have to be worked out for the turned camera.
TEST_P(CameraPoses, RayThroughAPixelProjectsBackOntoThatPixel) {
  const Vec2 screen = GetParam().screen;
  // Three corners, the centre, and one point off both axes, which would show a swap of x and y or
  // a wrong aspect ratio.
  for (Vec2 px : {Vec2(0, 0), screen * 0.5f, Vec2(screen.x, 0), Vec2(screen.x * 0.25f, screen.y * 0.9f), screen}) {
    const Ray r = cam.screenPointToRay(px, screen);
    // With a unit direction, r.at(d) lies exactly d units along the ray.
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5);
    for (float d : {1.0f, 20.0f, 300.0f}) {
      const Vec3 back = cam.worldToScreenPoint(r.at(d), screen);
      // The tolerance grows with the window, being a ten-thousandth of its width: 0.054 pixels at
      // 540 wide and 0.192 at 1920.
      EXPECT_NEAR(back.x, px.x, 1e-2 * screen.x / 100) << "d=" << d;
      EXPECT_NEAR(back.y, px.y, 1e-2 * screen.y / 100) << "d=" << d;
      EXPECT_GT(back.z, 0);
    }
  }
}

TEST_P(CameraPoses, TheCentreRayIsTheViewDirection) {
  const Vec2 screen = GetParam().screen;
  const Ray r = cam.screenPointToRay(screen * 0.5f, screen);
  // A camera looks along its own +z axis, so turning that axis by its rotation gives the view
  // direction.
  const Vec3 forward = cam.object().transform().rotation() * Vec3(0, 0, 1);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(r.direction, forward, 1e-5f)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPoses,
                         ::testing::Values(PoseCase{"stage view portrait", {0, 5, -47.5f}, {0, 0, 0}, 30, {540, 960}},
                                           PoseCase{"landscape wide", {1, 2, 3}, {0, 0, 0}, 90, {1920, 1080}},
                                           PoseCase{"turned and tilted", {-4, 0, 2}, {20, 90, 10}, 60, {720, 1280}}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST(CameraLayout, WorldRightAndUpShowRightAndUpOnScreenForACameraLookingAlongZ) {
  Engine engine;
  Camera& cam = engine.scene().createObject("Cam").addComponent<Camera>();
  cam.object().transform().setPosition({0, 0, -10});
  const Vec2 screen(540, 960);
  const Vec3 centre = cam.worldToScreenPoint({0, 0, 0}, screen);
  // The point straight ahead lands in the middle of the window: 540 / 2 and 960 / 2. The third
  // number is the distance in front of the camera, here 10.
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-5);
  // At distance 10 with a 60 degree view, the screen is 2 * 10 * tan(30) high.
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));
  // tan(30 degrees) is about 0.577, so the upper edge is 5.77 units above the centre. It maps to y
  // = 0 because pixel rows count downwards from the top.
  const Vec3 top = cam.worldToScreenPoint({0, halfHeight, 0}, screen);
  EXPECT_NEAR(top.y, 0, 1e-2);
  EXPECT_GT(cam.worldToScreenPoint({1, 0, 0}, screen).x, 270);
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -20}, screen).z, 0) << "behind the camera";
}

TEST(CameraLayout, MainIsTheLiveCameraTaggedMainCamera) {
  Engine engine;
  Scene& s = engine.scene();
  s.createObject("Other").addComponent<Camera>();
  Object& mainObj = s.createObject("Main");
  mainObj.setTag("MainCamera");
  Camera& main = mainObj.addComponent<Camera>();
  EXPECT_EQ(Camera::main(s), &main);
  main.setEnabled(false);
  EXPECT_EQ(Camera::main(s), nullptr);
}

TEST(CameraLayout, MainGoesByTagAndSceneOrderAndFollowsARootIntoTheNextScene) {
  Engine engine;
  Scene& s = engine.scene();
  // Its place in the scene is fixed by being created first, though it is tagged and switched on
  // only after the other one.
  Object& first = s.createObject("First");  // first in the scene, live last
  first.setActive(false);
  Camera& firstCam = first.addComponent<Camera>();
  Object& second = s.createObject("Second");
  Camera& secondCam = second.addComponent<Camera>();
  second.setTag("MainCamera");  // tagged while live
  EXPECT_EQ(Camera::main(s), &secondCam);
  first.setTag("MainCamera");
  first.setActive(true);
  // Both are now live and tagged. The earlier place in the scene decides, not which one became
  // live or got its tag first.
  EXPECT_EQ(Camera::main(s), &firstCam);
  first.markSurvivesSceneChange();
  engine.changeScene("next", [](Scene&) {});
  // The same pointer is expected, so the object itself moves to the new scene with its component
  // and tag, and is still found there.
  EXPECT_EQ(Camera::main(engine.scene()), &firstCam);
}

}  // namespace
}  // namespace dw::test
