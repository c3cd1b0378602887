// The display in its two modes: the frame stays readable after it is shown, and screenshots write it.

#include "engine/render/display.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

// Opens displays, draws to them and checks what can be read back, saved or replaced afterwards.
// The same frame test runs headless and with a window, since both must keep the frame readable
// after it has been presented. The other tests cover changing a texture while a draw that uses it
// is still queued, and a screenshot that can't be written.
const Color inkColor{0.2f, 0.4f, 0.8f, 1}, paper{1, 0.9f, 0.8f, 1};

struct ModeCase {
  const char* name;
  bool headless;
};

class DisplayModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DisplayModes, TheLastFrameShownCanBeReadAndSavedAsPng) {
  Log log;
  log.setToStderr(false);
  // A window needs a video driver; SDL's dummy one gives a real window path without a screen.
  if (!GetParam().headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
  DisplayOptions o;
  o.headless = GetParam().headless;
  o.width = 90;
  o.height = 160;
  // Without vsync, presenting does not wait for a screen refresh.
  o.vsync = false;
  // SDL chooses its video driver when video starts, so the variable has to be set before the
  // display is opened.
  auto display = Display::open(log, o);
  if (!display) GTEST_SKIP() << "this SDL has no dummy video driver";
  EXPECT_EQ(display->headless(), GetParam().headless);
  EXPECT_EQ(display->size(), Vec2(90, 160));
  EXPECT_TRUE(display->pumpEvents());

  display->beginFrame();
  display->canvas().clear(paper);
  display->canvas().circle({45, 80}, 20, inkColor);
  display->present();
  TempFolder dir;
  // The picture is taken after present, then loaded from disk again, so both the kept frame and
  // the PNG file are checked.
  ASSERT_TRUE(display->screenshot(dir.path / "shot.png"));
  const std::optional<Image> shot = Image::load(dir.path / "shot.png", log);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 90);
  EXPECT_TRUE(pixelIs(*shot, {45, 80}, inkColor, 1));
  EXPECT_TRUE(pixelIs(*shot, {5, 5}, paper, 1));
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayModes,
                         ::testing::Values(ModeCase{"Headless", true}, ModeCase{"Window", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayTextures, PixelsInMemoryBecomeATextureThatCanBeRefilledBetweenDraws) {
  Log log;
  log.setToStderr(false);
  DisplayOptions o;
  o.headless = true;
  o.width = 100;
  o.height = 50;
  auto display = Display::open(log, o);
  ASSERT_TRUE(display);
  const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1};
  // One flat colour per texture keeps the samples exact however the 4 by 4 pixels are stretched to
  // 50 by 50.
  std::unique_ptr<Texture> tex = display->createTexture(Image(4, 4, red));
  ASSERT_TRUE(tex);
  Canvas& c = display->canvas();
  display->beginFrame();
  c.clear(paper);
  c.image(*tex, {Vec2(0, 0), Vec2(50, 0), Vec2(50, 50), Vec2(0, 50)});
  ASSERT_TRUE(display->updateTexture(*tex, Image(4, 4, blue)));  // the left quad keeps the old pixels
  c.image(*tex, {Vec2(50, 0), Vec2(100, 0), Vec2(100, 50), Vec2(50, 50)});
  // A 2 by 2 image does not match the 4 by 4 texture. The refusal must also leave the texture blue
  // for the quad just queued.
  EXPECT_FALSE(display->updateTexture(*tex, Image(2, 2, blue))) << "another size";
  display->present();
  const Image img = display->readFrame();
  EXPECT_TRUE(pixelIs(img, {25, 25}, red, 1));
  EXPECT_TRUE(pixelIs(img, {75, 25}, blue, 1));
}

TEST(DisplayErrors, AnUnwritableScreenshotPathIsLoggedAndRefused) {
  Log log;
  std::vector<std::string> lines;
  const int id = log.addListener([&](std::string_view l) { lines.emplace_back(l); });
  log.setToStderr(false);
  DisplayOptions o;
  o.headless = true;
  auto display = Display::open(log, o);
  ASSERT_TRUE(display);
  EXPECT_EQ(display->size(), Vec2(540, 960)) << "portrait phone size by default";
  EXPECT_FALSE(display->screenshot("/nonexistent/folder/shot.png"));
  // The listener writes into lines, which is destroyed before log, so it must not stay registered.
  log.removeListener(id);
  // Exactly one line also means that opening the display logged nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace dw::test
