#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/palette.h"
#include "engine/render/texture.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/detail/fonts.h"
#include "engine/ui/interface.h"

namespace dw::ui {

Text::Text() { color = rgb(0x3A3A4A); }

Text::~Text() = default;

Vec2 Text::drawnSize() const { return texture_ ? texture_->size() : Vec2(0); }

void Text::draw(const DrawContext& ctx) {
  const Key key{text, font, int(std::lround(size * ctx.scale)), wrap ? std::max(1, int(std::floor(ctx.rect.width))) : 0,
                align};
  if (!(key == drawn_) && ctx.display) {
    drawn_ = key;
    texture_.reset();
    const auto lines = align == TextAlign::Left    ? detail::LineAlign::Left
                       : align == TextAlign::Right ? detail::LineAlign::Right
                                                   : detail::LineAlign::Centre;
    const dw::Image pixels = ctx.ui.fonts().render(font, key.pixels, text, key.wrapWidth, lines);
    if (pixels.width() > 0) texture_ = ctx.display->createTexture(pixels);
  }
  const Color c = ctx.shade(color);
  if (!texture_ || c.a <= 0) return;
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
  ctx.canvas.image(*texture_,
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
}

}  // namespace dw::ui
