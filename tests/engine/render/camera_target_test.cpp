// Cameras that draw into a texture: what lands in the texture and what stays off the screen.

#include "engine/render/camera_target.h"

#include <gtest/gtest.h>

#include "engine/render/palette.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

// Renders scenes in which a camera carries a CameraTarget, then compares pixels of the target's
// texture with pixels of the screen. The fixture sets such a camera and a red box near x = 100,
// outside what the main camera shows, so red on the screen would mean the picture had leaked. The
// texture exists once a frame has run or a scene change has finished, and tests fetch it from the
// target again after a new size.
const Color red = rgb(0xE04040);

class DemoCamera : public RenderFixture {
 protected:
  void SetUp() override {
    Object& o = engine.scene().createObject("Demo Camera");
    o.transform().setPosition({100, 0, -47.5f});
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = 15;
    target = &o.addComponent<CameraTarget>();
    target->size = {64, 48};
    // The box shares x and y with the camera, so it lands in the middle of the picture: pixel (32,
    // 24) of 64 by 48.
    addShape("demo piece", MeshShape::Box, {100, 0, 0}, {4, 4, 1}, red);
  }
  CameraTarget* target = nullptr;
};

TEST_F(DemoCamera, DrawsItsRegionIntoTheTextureAndNotOntoTheScreen) {
  EXPECT_EQ(target->texture(), nullptr) << "nothing before the first frame";
  const Image screen = drawFrame();
  ASSERT_NE(target->texture(), nullptr);
  EXPECT_EQ(target->texture()->size(), Vec2(64, 48));
  const Image tex = display->readTexture(*target->texture());
  EXPECT_TRUE(pixelIs(tex, {32, 24}, red, 2));
  EXPECT_TRUE(pixelIs(tex, {32, 0}, palette::skyTop, 4)) << "its own sky";
  EXPECT_TRUE(pixelIs(tex, {32, 47}, palette::skyBottom, 4));
  EXPECT_TRUE(findColor(screen, red, 8).empty());
  EXPECT_TRUE(pixelIs(screen, {0, 0}, palette::skyTop, 4));
}

TEST_F(DemoCamera, ASceneThatBecomesCurrentHasItsTargetsTexturesMadeBeforeItsFirstFrameShowsThem) {
  // A tutorial's picture that opens later: its texture is made while the scene loads, not in that frame.
  engine.changeScene("next", [](Scene& scene) {
    Object& o = scene.createObject("Hidden Camera");
    o.setActive(false);
    o.addComponent<Camera>();
    o.addComponent<CameraTarget>().size = {40.4f, 30};
  });
  ASSERT_EQ(engine.scene().rootCount(), 1u);
  // The fixture's own target belongs to the scene just replaced, so the new one is looked up
  // through the only root object.
  CameraTarget* hidden = engine.scene().root(0)->getComponent<CameraTarget>();
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(hidden->texture(), nullptr);
  // No frame has run since the change, and the fractional width 40.4 has become 40 whole pixels.
  EXPECT_EQ(hidden->texture()->size(), Vec2(40, 30));
}

TEST_F(DemoCamera, ANewSizeGivesANewTextureAndTheBackgroundCanBeClear) {
  drawFrame();
  target->size = {32, 32};
  target->sky = false;
  drawFrame();
  ASSERT_NE(target->texture(), nullptr);
  EXPECT_EQ(target->texture()->width(), 32);
  const Image tex = display->readTexture(*target->texture());
  // The lowest byte of the packed pixel is its alpha; the corner lies outside the box, so nothing
  // but the cleared background is there.
  EXPECT_EQ(tex.rgba(0, 0) & 0xff, 0u) << "transparent where nothing is drawn";
  EXPECT_TRUE(pixelIs(tex, {16, 16}, red, 2));
}

TEST_F(DemoCamera, ASwitchedOffTargetLeavesTheTextureAsItWas) {
  drawFrame();
  target->setEnabled(false);
  // If the target still drew, the middle pixel would turn from red to sky.
  target->object().transform().setPosition({0, 0, -47.5f});  // would now see nothing red
  drawFrame();
  EXPECT_TRUE(pixelIs(display->readTexture(*target->texture()), {32, 24}, red, 2));
}

TEST_F(DemoCamera, TheMainCameraWithATargetDrawsOnlyIntoIt) {
  camera->object().addComponent<CameraTarget>().size = {40, 40};
  addShape("stage piece", MeshShape::Box, {0, 0, 0}, {2, 2, 1}, red);
  const Image screen = drawFrame();
  EXPECT_TRUE(findColor(screen, red, 8).empty());
  const CameraTarget* own = camera->object().getComponent<CameraTarget>();
  EXPECT_TRUE(pixelIs(display->readTexture(*own->texture()), {20, 20}, red, 2));
}

TEST(CameraTargetLifetime, ATextureMayOutliveItsDisplay) {
  // The engine is declared first here, so the camera's texture is freed after the display is gone.
  Engine engine;
  DisplayOptions options;
  options.headless = true;
  options.width = 60;
  options.height = 100;
  auto display = Display::open(engine.log(), options);
  ASSERT_TRUE(display);
  RenderSystem::install(engine, *display, "/nonexistent");
  Object& o = engine.scene().createObject("cam");
  o.addComponent<Camera>();
  CameraTarget& t = o.addComponent<CameraTarget>();
  engine.runFrames(1);
  EXPECT_NE(t.texture(), nullptr);
  // The display goes while the engine still holds the camera and its texture. The texture is freed
  // when the engine leaves scope, after the last statement, so the test passes by ending without a
  // crash.
  display.reset();
  SUCCEED() << "freeing the texture afterwards must not touch the destroyed renderer";
}

}  // namespace
}  // namespace dw::test
