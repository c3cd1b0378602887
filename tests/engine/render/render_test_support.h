#pragma once
// A headless display with an engine and a stage-like main camera, and pixel checks on read-back frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace dw::test {

/// Passes when the pixel at `at` is within `tolerance` (0..255 per channel) of `expected`, alpha ignored.
::testing::AssertionResult pixelIs(const Image& image, const Vec2& at, const Color& expected, int tolerance = 4);
/// The bounds (min and max corner, in pixels) of the pixels close to `c`; an empty box (min > max) when none.
struct PixelBox {
  Vec2 min{1e9f}, max{-1e9f};
  bool empty() const { return min.x > max.x; }
  Vec2 centre() const { return (min + max) * 0.5f; }
};
PixelBox findColor(const Image& image, const Color& c, int tolerance = 3);

/// A headless display of `w` by `h` pixels writing to `log` (which must outlive it), its standard-error copy off.
std::unique_ptr<Display> headless(Log& log, int w, int h);
/// The largest difference of any colour channel between two frames of one size (0..255), alpha ignored.
int largestDifference(const Image& a, const Image& b);

/// A temporary folder, removed with everything in it at the end.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::filesystem::path path;
};

/// A headless display (declared first so it outlives the engine), an engine drawing into it with a
/// content folder of its own, and a main camera at (0, 0, -47.5) looking along +z at the z = 0 plane.
class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(int width = 270, int height = 480);

  /// A live object with a mesh renderer, `size` used for boxes and `size.x / 2` as sphere radius.
  MeshRenderer& addShape(const std::string& name, MeshShape shape, const Vec3& position, const Vec3& size,
                         const Color& color, float zDegrees = 0);
  /// Runs one frame (which draws it) and reads it back.
  Image drawFrame();
  /// Where a world point shows in the current frame.
  Vec2 screenOf(const Vec3& world) const;

  TempFolder content;
  Log log;  // the display's and the engine's, off standard error
  std::unique_ptr<Display> display;
  Engine engine{log};
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

}  // namespace dw::test
