/*
 * Gives the interface tests an engine with a display and a temporary content folder, and the tools
 * to build, drive and inspect an interface in it. A test adds a root, hangs boxes under it, then
 * taps or draws; these helpers advance the engine in steps of 1/60 second, so input and drawing
 * also move game time on. Frames read back from the display are checked with the pixel and colour
 * functions. Separately, a small GIF writer makes animations of flat colours without an image
 * library.
 */
#include "tests/engine/ui/ui_test_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/interface_components.h"

namespace dw::test {

namespace {
// Colours outside 0 to 1 are clamped before rounding, so the result fits a byte: 0.5 gives 128 and
// 1.2 gives 255.
int channel(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

std::string hex(const Color& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return buf;
}
}  // namespace

void ClickCounter::describe(TypeBuilder<ClickCounter>& t) { t.handler("OnNextBtn", &ClickCounter::OnNextBtn); }

void registerUiTestComponents(ComponentRegistry& types) {
  registerInterfaceComponents(types);
  registerComponent<ClickCounter>(types, "ClickCounter");
}

::testing::AssertionResult pixelIs(const dw::Image& image, const Vec2& at, const Color& expected, int tolerance) {
  // Fractions are cut off, not rounded: (12.9, 7.2) reads pixel (12, 7).
  const int x = int(at.x), y = int(at.y);
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the " << image.width() << " x "
                                         << image.height() << " image";
  const Color got = image.pixel(x, y);
  // The tolerance is in steps of 1/255 and holds for each channel by itself. Alpha is not
  // compared.
  if (std::abs(channel(got.r) - channel(expected.r)) <= tolerance &&
      std::abs(channel(got.g) - channel(expected.g)) <= tolerance &&
      std::abs(channel(got.b) - channel(expected.b)) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << hex(got) << ", expected "
                                       << hex(expected);
}

float brightness(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Alpha is not premultiplied, and below counts as opaque: white at 0.92 over black gives 0.92 in
// each channel.
Color over(const Color& top, const Color& below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// Writes one full-size frame per colour. hundredths needs an entry for each colour, as it is
// indexed unchecked, and a GIF colour table allows at most 256 colours.
std::vector<std::uint8_t> flatFramesGif(int width, int height, const std::vector<Color>& colors,
                                        const std::vector<int>& hundredths) {
  std::vector<std::uint8_t> out;
  auto byte = [&](int b) { out.push_back(std::uint8_t(b)); };
  // GIF stores 16-bit numbers low byte first: 300 becomes 44, 1.
  auto word = [&](int w) {
    byte(w & 255);
    byte(w >> 8);
  };
  auto text = [&](const char* s) {
    while (*s) byte(*s++);
  };
  // The colour table holds a power of two entries, at least 2.
  int bits = 1;
  while ((1 << bits) < int(colors.size())) ++bits;
  text("GIF89a");
  word(width);
  word(height);
  byte(0x80 | 0x70 | (bits - 1));  // a global colour table of 2^bits entries
  byte(0);
  byte(0);
  // Entries beyond the given colours are filled with black, since the table must have its full
  // declared length: 3 colours make 4 entries.
  for (int i = 0; i < (1 << bits); ++i) {
    const Color c = i < int(colors.size()) ? colors[std::size_t(i)] : Color{0, 0, 0, 1};
    byte(channel(c.r));
    byte(channel(c.g));
    byte(channel(c.b));
  }
  text("\x21\xFF\x0BNETSCAPE2.0");  // loop forever
  byte(3);
  byte(1);
  word(0);
  byte(0);
  // GIF allows no code size under 2, even for a two-colour table. With 2 colours the clear code is
  // 4, the end code 5 and each code 3 bits wide; with 5 colours they are 8, 9 and 4 bits.
  const int minCode = std::max(2, bits), clear = 1 << minCode, end = clear + 1, codeBits = minCode + 1;
  for (std::size_t f = 0; f < colors.size(); ++f) {
    byte(0x21);
    byte(0xF9);
    byte(4);
    byte(0x04);  // keep the frame (no transparency)
    word(hundredths[f]);
    byte(0);
    byte(0);
    byte(0x2C);
    word(0);
    word(0);
    word(width);
    word(height);
    byte(0);
    byte(minCode);
    // Each pixel as a literal right after a clear code: the code table never grows, so every code has
    // the same width and no compression is needed.
    std::vector<std::uint8_t> data;
    std::uint32_t acc = 0;
    int held = 0;
    // Packs codes from the lowest bit up and moves out whole bytes. With 3-bit codes, 4, 1, 4
    // build up to 268 in 9 bits: byte 12 goes out and one bit, a 1, stays held.
    auto code = [&](int c) {
      acc |= std::uint32_t(c) << held;
      held += codeBits;
      while (held >= 8) {
        data.push_back(std::uint8_t(acc & 255));
        acc >>= 8;
        held -= 8;
      }
    };
    for (int p = 0; p < width * height; ++p) {
      code(clear);
      code(int(f));
    }
    code(end);
    // The last bits seldom fill a byte; without this the end code could be cut off.
    if (held > 0) data.push_back(std::uint8_t(acc & 255));
    // A sub-block's length is a single byte, so 600 bytes go out as 255, 255 and 90. The zero
    // length after the loop ends the frame's data.
    for (std::size_t i = 0; i < data.size(); i += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - i);
      byte(int(n));
      out.insert(out.end(), data.begin() + std::ptrdiff_t(i), data.begin() + std::ptrdiff_t(i + n));
    }
    byte(0);
  }
  byte(0x3B);
  return out;
}

UiFixture::UiFixture(bool window) {
  log.setToStderr(false);
  registerUiTestComponents(engine.components());
  // The process id separates test programs running at once, the counter separates fixtures within
  // one, so no two share a folder.
  static int counter = 0;
  content = std::filesystem::temp_directory_path() /
            ("dw_ui_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::create_directories(content / "images");
  std::filesystem::create_directories(content / "videos");
  DisplayOptions options;
  options.headless = !window;
  options.software = true;
  options.vsync = false;
  // Must be set before the display is opened, when SDL picks its video driver.
  if (window) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  display = Display::open(log, options);
  if (!display) throw std::runtime_error(window ? "no window on SDL's dummy driver" : "no headless display");
  render = &RenderSystem::install(engine, *display, content);
  ui = &ui::Interface::install(engine, content);
  ui->setFontFolder(std::filesystem::path(DW_CONTENT_DIR) / "fonts");  // the fonts the game ships
}

UiFixture::~UiFixture() {
  std::error_code ec;
  // The error_code form reports failure without throwing a filesystem error out of the destructor.
  std::filesystem::remove_all(content, ec);
}

Object& UiFixture::addRoot(const std::string& name) {
  Object& o = engine.scene().createObject(name);
  o.addComponent<ui::InterfaceRoot>();
  return o;
}

Object& UiFixture::addBox(Object& parent, const std::string& name, const Vec2& anchor, const Vec2& position,
                          const Vec2& size) {
  Object& o = parent.createChild(name);
  ui::Layout& l = o.addComponent<ui::Layout>();
  // With one point for both anchors and the pivot, size is the box's own size and position its
  // inset: anchor (0.5, 1) with position (0, -60) leaves 60 below it.
  l.anchorMin = l.anchorMax = l.pivot = anchor;
  l.position = position;
  l.size = size;
  return o;
}

void UiFixture::tap(const Vec2& pixel) { pressAndRelease(pixel, pixel); }

// Press, move and release each get their own frame, so the interface sees them as separate steps.
// A release on the same pixel skips the move.
void UiFixture::pressAndRelease(const Vec2& pixel, const Vec2& release) {
  Pointer& p = Pointer::of(engine);
  p.press(pixel);
  engine.frame(1.0 / 60);
  if (release != pixel) {
    p.move(release);
    engine.frame(1.0 / 60);
  }
  p.release(release);
  engine.frame(1.0 / 60);
}

dw::Image UiFixture::drawFrame() {
  engine.frame(1.0 / 60);
  return display->readFrame();
}

void UiFixture::keepScreenshot(const std::string& name) {
  // Does nothing unless the variable names a folder. It captures the display as it stands, so draw
  // a frame first.
  if (const char* dir = std::getenv("DW_UI_SCREENSHOTS")) display->screenshot(std::filesystem::path(dir) / name);
}

}  // namespace dw::test
