/*
 * Draws a flat card or a picture, with an optional shadow, at the rectangle mapped through the
 * button transforms above it. Flat parts go to the stamps first; whatever the stamps decline is
 * drawn directly on the canvas, shadow before fill or picture.
 */
#include "engine/ui/image.h"

#include "engine/render/canvas.h"
#include "engine/render/flat_stamps.h"
#include "engine/render/image_cache.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/detail/card.h"

namespace dw::ui {

namespace {
// How far a card's shadow falls, in reference pixels.
constexpr float shadowDepth = 6;
}  // namespace

void Image::draw(const DrawContext& ctx) {
  const Rect r = ctx.map(ctx.rect);
  const Color c = ctx.shade(color);
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  // Taken from the mapped height, so corners shrink with a held button: roundness 0.12 at 100
  // pixels gives 12.
  const float radius = roundness * r.height;
  const float depth = shadowDepth * ctx.scale * ctx.squish;
  const Texture* picture = !sprite.empty() && ctx.images ? ctx.images->get(sprite) : nullptr;
  bool drawn = false;
  if (ctx.stamps) {
    // A see-through backdrop, however it fades; else the card as it stood on the last frame.
    if (!picture && !shadow && radius <= 0.25f) drawn = ctx.stamps->fillRect(r.min(), r.max(), c);
    // The shadow goes in before the fill, since layers run bottom first; with a picture only the
    // shadow is stamped.
    if (!drawn && (shadow || !picture)) {
      std::vector<FlatLayer> layers;
      if (shadow) detail::appendCardShadow(layers, r, radius, depth, c.a);
      if (!picture) detail::appendCardFill(layers, r, radius, c);
      if (ctx.stamps->draw(layers)) {
        if (!picture) return;
        drawn = true;  // the shadow: the picture goes over it
      }
    }
  }
  if (shadow && !drawn) detail::drawCardShadow(ctx.canvas, r, radius, depth, c.a);
  if (!picture) {
    // Without a picture, drawn can only mean that the plain fill above succeeded.
    if (drawn) return;
    if (radius > 0.25f) ctx.canvas.roundedRect(r.min(), r.max(), radius, c);
    else ctx.canvas.fillRect(r.min(), r.max(), c);
  } else if (radius > 0.25f) {
    detail::drawRoundedTexture(ctx.canvas, *picture, r, radius, c, {0, 0, 1, 1});
  } else {
    ctx.canvas.image(*picture, {r.min(), Vec2(r.x + r.width, r.y), r.max(), Vec2(r.x, r.y + r.height)}, c);
  }
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color);
  t.field("blocksInput", &Image::blocksInput);
  t.field("sprite", &Image::sprite);
  t.field("roundness", &Image::roundness);
  t.field("shadow", &Image::shadow);
}

}  // namespace dw::ui
