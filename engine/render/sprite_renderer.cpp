/*
 * Projects the four corners of a flat card to the screen and stretches the tinted picture across
 * them, or draws a rounded paper card there when the image cache has no texture. Cards that fail
 * the depth or bounds test are dropped before the picture is looked up.
 */
#include "engine/render/sprite_renderer.h"

#include <array>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/image_cache.h"
#include "engine/render/paper_shape.h"
#include "engine/render/palette.h"
#include "engine/render/polygon.h"
#include "engine/render/shading.h"
#include "engine/render/view.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("image", &SpriteRenderer::image);
  t.field("color", &SpriteRenderer::color);
  t.field("size", &SpriteRenderer::size);
  t.field("flipX", &SpriteRenderer::flipX);
}

void SpriteRenderer::draw(View& view) {
  if (view.shadowsOnly()) return;  // casts no shadow, so the shadows-only look shows nothing of it
  const Mat4 m = object().transform().worldMatrix();
  const Vec2 h = size * 0.5f;
  // Top left, top right, bottom right, bottom left as the picture is laid out.
  const Vec3 local[4] = {{-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {-h.x, -h.y, 0}};
  std::array<Vec2, 4> corners;
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (int i = 0; i < 4; ++i) {
    const Vec3 s = view.toScreen(Vec3(m * Vec4(local[i], 1)));
    // One corner not in front of the camera drops the whole card, since nothing here clips it.
    if (!view.inFront(s.z)) return;
    corners[i] = {s.x, s.y};
    lo = glm::min(lo, corners[i]);
    hi = glm::max(hi, corners[i]);
  }
  if (!view.touches(lo, hi)) return;
  if (const Texture* tex = view.images().get(image)) {
    // Swapping the left and right texture edges mirrors the picture while the corners stay put.
    const Vec4 uv = flipX ? Vec4(1, 0, 0, 1) : Vec4(0, 0, 1, 1);
    view.canvas().image(*tex, corners, color, uv);
    return;
  }
  std::vector<Vec2> card(corners.begin(), corners.end());
  // A card seen from behind or scaled negatively on one axis projects with reversed winding, which
  // roundCorners does not accept.
  windPositive(card);
  PaperStyle style;
  style.fill = multiply(palette::missingImage, color);
  style.outline = darker(style.fill, 0.3f);
  style.outlineWidth = view.px(2);
  drawPaperShape(view.canvas(), roundCorners(card, view.px(4)), style);
}

}  // namespace dw
