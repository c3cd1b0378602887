/*
 * Gives render tests a way to draw without a window and to judge the result by its pixels.
 * `RenderFixture` opens the display, installs the render system on the engine and places a camera;
 * a test then adds shapes, calls `drawFrame` and gets back an `Image`. `screenOf` turns world
 * points into pixel positions through that same camera, and these feed `pixelIs`. Colours are
 * compared as rounded 0..255 channels, so tolerances count whole steps.
 */
#include "tests/engine/render/render_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

#include "engine/core/log.h"

namespace dw::test {

namespace {
int channel(float v) { return int(std::lround(v * 255)); }

std::string hex(const Color& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return buf;
}

bool close(const Color& a, const Color& b, int tolerance) {
  return std::abs(channel(a.r) - channel(b.r)) <= tolerance && std::abs(channel(a.g) - channel(b.g)) <= tolerance &&
         std::abs(channel(a.b) - channel(b.b)) <= tolerance;
}
}  // namespace

::testing::AssertionResult pixelIs(const Image& image, const Vec2& at, const Color& expected, int tolerance) {
  const int x = int(at.x), y = int(at.y);
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the " << image.width() << " x "
                                         << image.height() << " image";
  const Color got = image.pixel(x, y);
  if (close(got, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << hex(got) << ", expected "
                                       << hex(expected);
}

std::unique_ptr<Display> headless(Log& log, int w, int h) {
  log.setToStderr(false);
  DisplayOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  return Display::open(log, o);
}

int largestDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      // Alpha sits in the lowest byte, so shifts of 8, 16 and 24 skip it. The casts to int come
      // before the subtraction, as unsigned values would wrap below zero.
      const std::uint32_t p = a.rgba(x, y), q = b.rgba(x, y);
      for (int shift = 8; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int(p >> shift & 255) - int(q >> shift & 255)));
    }
  return worst;
}

PixelBox findColor(const Image& image, const Color& c, int tolerance) {
  PixelBox box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (close(image.pixel(x, y), c, tolerance)) {
        // The box starts inverted, so the first match sets both corners to itself. `max` is the
        // last matching pixel, not one past it: matches at x 10 to 14 give a difference of 4.
        box.min = glm::min(box.min, Vec2(float(x), float(y)));
        box.max = glm::max(box.max, Vec2(float(x), float(y)));
      }
  return box;
}

TempFolder::TempFolder() {
  // The process id separates test programs running at once, the counter the folders within one.
  static int counter = 0;
  path = std::filesystem::temp_directory_path() /
         ("dw_render_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::create_directories(path / "images");
}

TempFolder::~TempFolder() {
  // The error code overload reports failure without throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

RenderFixture::RenderFixture(int width, int height) {
  log.setToStderr(false);
  DisplayOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  display = Display::open(log, options);
  // A fatal gtest assertion can't be used in a constructor, so a throw stops the test before
  // `*display` is dereferenced.
  if (!display) throw std::runtime_error("no headless display");
  render = &RenderSystem::install(engine, *display, content.path);
  Object& cam = engine.scene().createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -47.5f});
  camera = &cam.addComponent<Camera>();
  camera->fieldOfView = 15;  // about 12.5 units of the z = 0 plane from top to bottom
}

MeshRenderer& RenderFixture::addShape(const std::string& name, MeshShape shape, const Vec3& position,
                                      const Vec3& size, const Color& color, float zDegrees) {
  Object& o = engine.scene().createObject(name);
  o.transform().setPosition(position);
  o.transform().setEulerAngles({0, 0, zDegrees});
  MeshRenderer& m = o.addComponent<MeshRenderer>();
  m.shape = shape;
  m.size = size;
  // Size and radius are both filled in, so one call serves boxes and spheres. A capsule's height
  // and axis are left for the caller to set through the returned reference before drawing.
  m.radius = size.x * 0.5f;
  m.color = color;
  return m;
}

Image RenderFixture::drawFrame() {
  engine.runFrames(1);
  return display->readFrame();
}

Vec2 RenderFixture::screenOf(const Vec3& world) const {
  const Vec3 s = camera->worldToScreenPoint(world, display->size());
  return {s.x, s.y};
}

}  // namespace dw::test
