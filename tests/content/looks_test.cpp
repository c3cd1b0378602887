// How the people look when the game draws them: a bystander is another colour than either passenger, so a
// player tells the one to save from the ones aboard at a glance.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/render/palette.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/scene_loader.h"
#include "tests/content/content_test_support.h"

namespace {

// The largest difference in any one channel, on a scale of 0 to 255, with alpha ignored. 0xF2A65A
// and 0x7C6CD9 differ by 118, 58 and 127, so their gap is 127.
int channelGap(const dw::Color& a, const dw::Color& b) {
  return int(std::lround(255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)})));
}

TEST(PeopleLook, TheBystanderIsDrawnInAColourOfItsOwnAndThePassengerInHis) {
  dw::Log log;
  log.setToStderr(false);
  auto display = dw::Display::open(log, {.headless = true});
  ASSERT_TRUE(display);
  dw::Engine engine(log);
  content_test::registerEverything(engine.components());
  dw::RenderSystem& render = dw::RenderSystem::install(engine, *display, DW_CONTENT_DIR);
  dw::Object& cam = engine.scene().createObject("Main Camera");
  cam.setTag("MainCamera");
  // Over 47.5 units a 10 degree angle spans about 8.3 units, which leaves room for two people
  // standing 3 units apart.
  cam.transform().setPosition({0, 0, -47.5f});
  cam.addComponent<dw::Camera>().fieldOfView = 10;  // close in: a person is some 60 pixels tall

  dw::SceneLoader loader(engine.components(), DW_CONTENT_DIR);
  dw::Object& bystander = engine.scene().adopt(loader.loadPrefab("prefabs/person.json"));
  dw::Object& passenger = engine.scene().adopt(loader.loadPrefab("prefabs/passenger.json"));
  bystander.transform().setPosition({-1.5f, 0, 0});
  passenger.transform().setPosition({1.5f, 0, 0});
  // The frame is drawn without running the engine first, so both people are still exactly where
  // they were placed when their pixels are read.
  render.drawFrame();
  const dw::Image frame = display->readFrame();

  // Samples a single pixel, 0.15 below the person's position, projected through the same camera
  // that drew the frame.
  auto bodyColour = [&](const dw::Object& person) {
    const dw::Vec3 at = person.transform().position() + dw::Vec3(0, -0.15f, 0);
    const dw::Vec3 s = cam.getComponent<dw::Camera>()->worldToScreenPoint(at, display->size());
    return frame.pixel(int(s.x), int(s.y));
  };
  const dw::Color orange = dw::rgb(0xF2A65A), purple = dw::rgb(0x7C6CD9);
  // The passenger may stray 6 steps from orange, while the bystander must be at least 40 away from
  // both passenger colours.
  EXPECT_LE(channelGap(bodyColour(passenger), orange), 6);
  EXPECT_GE(channelGap(bodyColour(bystander), orange), 40);
  EXPECT_GE(channelGap(bodyColour(bystander), purple), 40);
}

}  // namespace
