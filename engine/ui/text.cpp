/*
 * Renders a string into white letters, keeps them as a texture and places that texture in the
 * element's rectangle at each draw. A key of what shapes the letters decides whether they can be
 * reused: draw() calls prepare(), which compares keys, then looks through the choices rendered
 * ahead, and renders only if neither matches. Colour is not in the key, so a fade recolours a copy
 * of the letters instead.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/palette.h"
#include "engine/render/texture.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/fonts.h"
#include "engine/ui/interface.h"

namespace dw::ui {

namespace {
/// A 0..1 channel as SDL rounds a tint.
std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Text::Text() { color = rgb(0x3A3A4A); }

Text::~Text() = default;

Vec2 Text::drawnSize() const { return texture_ ? texture_->size() : Vec2(0); }

// Sizes are whole pixels, so a tiny change of scale keeps the letters: size 32 at scale 1.01 is
// still 32. With wrap and fit both off the rectangle's entries are 0, and resizing it needs no new
// render.
Text::Key Text::keyFor(const DrawContext& ctx, const std::string& s) const {
  const int fitWidth = fit ? std::max(1, int(std::floor(ctx.rect.width))) : 0;
  const int fitHeight = fit ? std::max(1, int(std::floor(ctx.rect.height))) : 0;
  return {s, font, int(std::lround(size * ctx.scale)), wrap ? std::max(1, int(std::floor(ctx.rect.width))) : 0,
          fitWidth, fitHeight, align};
}

std::shared_ptr<const dw::Image> Text::render(const DrawContext& ctx, const Key& key) const {
  const auto lines = key.align == TextAlign::Left    ? LineAlign::Left
                     : key.align == TextAlign::Right ? LineAlign::Right
                                                     : LineAlign::Centre;
  std::shared_ptr<dw::Image> letters;
  int pixels = key.pixels;
  // Each pass renders afresh and measures: 60 pixel letters that come out 1.5 times too large are
  // tried next at 40 unwrapped, at 48 wrapped. After nine renders, or when the next size would be
  // below 4, the last result stands as it is.
  for (int tries = 0;; ++tries) {
    letters = std::make_shared<dw::Image>(ctx.ui.fonts().render(key.font, pixels, key.text, key.wrapWidth, lines));
    if (!fit || letters->width() <= 0 || tries == 8) break;
    const float over =
        std::max(float(letters->width()) / float(key.fitWidth), float(letters->height()) / float(key.fitHeight));
    if (over <= 1.0f) break;
    // Wrapped text flows into more lines as it shrinks, so its height falls faster than its letters.
    int next = int(std::floor(float(pixels) / (key.wrapWidth > 0 ? std::sqrt(over) : over)));
    // Takes off at least one pixel, since an overshoot of a hair can round away and repeat the
    // same size.
    next = std::min(next, pixels - 1);
    if (next < 4) break;
    pixels = next;
  }
  return letters;
}

void Text::prepare(const DrawContext& ctx) {
  const Key key = keyFor(ctx, text);
  if (key == drawn_ || !ctx.display) return;
  // Recorded before rendering, so a text that yields no texture is not tried again until its key
  // changes. The tinted copy shows the old letters, so it is dropped too.
  drawn_ = key;
  tinted_.reset();
  for (const Ready& r : ready_)
    if (r.key == key) {
      texture_ = r.texture;
      letters_ = r.letters;
      return;
    }
  texture_.reset();
  letters_ = render(ctx, key);
  if (letters_->width() > 0) texture_ = ctx.display->createTexture(*letters_);
}

void Text::prepareChoice(const DrawContext& ctx, const std::string& choice) {
  if (!ctx.display || choice.empty()) return;
  // Made the same way as the key in prepare(), so the choice is found there only if it later shows
  // with the same font, sizes and alignment.
  const Key key = keyFor(ctx, choice);
  for (const Ready& r : ready_)
    if (r.key == key) return;
  Ready r{key, nullptr, render(ctx, key)};
  if (r.letters->width() > 0) r.texture = ctx.display->createTexture(*r.letters);
  ready_.push_back(std::move(r));
}

void Text::draw(const DrawContext& ctx) {
  prepare(ctx);
  Color c = ctx.shade(color);
  if (!texture_ || c.a <= 0) return;
  const Texture* shown = texture_.get();
  // The software renderer copies a tinted texture four times slower than a plain one.
  if (c != Color{} && letters_ && ctx.display) {
    if (!tinted_ || !(tintedAs_ == c)) {
      dw::Image recoloured = *letters_;
      const std::uint8_t tint[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
      std::vector<std::uint8_t>& bytes = recoloured.bytes();
      // Four bytes a pixel, so i % 4 picks the channel: 200 under a tint of 128 becomes 100. Alpha
      // is multiplied in as well, which is why the colour is reset before drawing.
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(bytes[i] * tint[i % 4] / 255);
      if (!tinted_ || !ctx.display->updateTexture(*tinted_, recoloured)) tinted_ = ctx.display->createTexture(recoloured);
      tintedAs_ = c;
    }
    // If no recoloured copy could be made, the white letters are drawn with the colour passed to
    // the canvas.
    if (tinted_) {
      shown = tinted_.get();
      c = Color{};
    }
  }
  const Rect& r = ctx.rect;
  const Vec2 size = texture_->size();
  Vec2 at{r.x, r.y};
  if (align == TextAlign::Centre) at.x += (r.width - size.x) / 2;
  else if (align == TextAlign::Right) at.x += r.width - size.x;
  if (verticalAlign == TextVerticalAlign::Middle) at.y += (r.height - size.y) / 2;
  else if (verticalAlign == TextVerticalAlign::Bottom) at.y += r.height - size.y;
  // Whole pixels: letters drawn between pixels come out blurred.
  at = glm::round(at);
  const Rect placed = ctx.map(Rect{at.x, at.y, size.x, size.y});
  ctx.canvas.image(*shown,
                   {placed.min(), Vec2(placed.x + placed.width, placed.y), placed.max(),
                    Vec2(placed.x, placed.y + placed.height)},
                   c);
}

void Text::describe(TypeBuilder<Text>& t) {
  t.field("color", &Text::color);
  t.field("blocksInput", &Text::blocksInput);
  t.field("text", &Text::text);
  t.field("font", &Text::font);
  t.field("size", &Text::size);
  t.field("align", &Text::align);
  t.field("verticalAlign", &Text::verticalAlign);
  t.field("wrap", &Text::wrap);
  t.field("fit", &Text::fit);
}

}  // namespace dw::ui
