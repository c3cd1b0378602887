#pragma once
// A headless 540 x 960 display (or a window on SDL's dummy driver) with an engine, its render system and its interface, plus pointer taps,
// pixel checks, a hand-made animated GIF and a component with a handler for buttons to bind.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"

namespace dw::test {

/// Counts the clicks bound to it from scene files ("OnNextBtn") or code.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  void OnNextBtn() { ++clicks; }
  static void describe(TypeBuilder<ClickCounter>& t);
};

/// Registers the interface components and ClickCounter, once.
void registerUiTestComponents(ComponentRegistry& types);

/// Passes when the pixel at `at` is within `tolerance` (0..255 per channel) of `expected`, alpha ignored.
::testing::AssertionResult pixelIs(const dw::Image& image, const Vec2& at, const Color& expected, int tolerance = 4);
/// Perceived brightness 0..1.
float brightness(const Color& c);
/// `top` with opacity `top.a` over the opaque `below`.
Color over(const Color& top, const Color& below);

/// A GIF of `width` x `height` pixels whose frames are each one flat colour, shown for the given hundredths
/// of a second, looping forever. Colours are taken as 8-bit channels.
std::vector<std::uint8_t> flatFramesGif(int width, int height, const std::vector<Color>& colors,
                                        const std::vector<int>& hundredths);

class UiFixture : public ::testing::Test {
 protected:
  /// `window`: a real window on SDL's dummy video driver (never shown), drawn by the software renderer.
  explicit UiFixture(bool window = false);
  ~UiFixture() override;

  /// A live interface tree root covering the screen (reference size 540 x 960).
  Object& addRoot(const std::string& name = "UI");
  /// A child of `parent` with a Layout of `size` reference pixels, anchored and pivoted at `anchor`,
  /// `position` away from it.
  Object& addBox(Object& parent, const std::string& name, const Vec2& anchor, const Vec2& position, const Vec2& size);

  /// Pointer down at `pixel` for one frame, then up at `release` (the same place unless given) the next.
  void tap(const Vec2& pixel);
  void pressAndRelease(const Vec2& pixel, const Vec2& release);
  /// Runs one frame (which draws it) and reads it back.
  dw::Image drawFrame();
  /// Writes the last frame as `name` into $DW_UI_SCREENSHOTS when that is set, for a look by eye.
  void keepScreenshot(const std::string& name);

  std::filesystem::path content;  // a temporary content folder: images/, videos/
  Log log;  // the display's and the engine's, off standard error
  std::unique_ptr<Display> display;
  Engine engine{log};
  RenderSystem* render = nullptr;
  ui::Interface* ui = nullptr;
};

}  // namespace dw::test
