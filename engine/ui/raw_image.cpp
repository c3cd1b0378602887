/*
 * Picks a texture from a video player, a camera or the caller, narrows the rectangle to its
 * proportions if asked, and draws it.
 */
#include "engine/ui/raw_image.h"

#include <algorithm>

#include "engine/render/camera_target.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/video.h"

namespace dw::ui {

const Texture* RawImage::texture() const {
  // A live player wins even before it has a texture; a camera is passed over until it has one.
  if (VideoPlayer* v = video_.get(); v && v->isLive()) return v->texture_.get();
  if (CameraTarget* c = camera.get(); c && c->isLive() && c->texture()) return c->texture();
  return texture_;
}

void RawImage::draw(const DrawContext& ctx) {
  const Texture* shown = nullptr;
  // frameTexture() uploads the frame due now, while texture() only tells what was uploaded last.
  if (VideoPlayer* v = video_.get(); v && v->isLive() && ctx.display) shown = v->frameTexture(*ctx.display, ctx.canvas);
  else shown = texture();
  Rect r = ctx.map(ctx.rect);
  const Color c = ctx.shade(color);
  if (!shown || r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  if (fitInside) {
    // The abs allows for a uv that runs backwards. A 200 x 100 texture in a 100 x 100 rectangle
    // gets fit 0.5 and is drawn 100 x 50, 25 pixels down.
    const Vec2 part = shown->size() * glm::abs(Vec2(uv.z - uv.x, uv.w - uv.y));
    if (part.x > 0 && part.y > 0) {
      const float fit = std::min(r.width / part.x, r.height / part.y);
      const Vec2 size = part * fit, min = r.centre() - size / 2.0f;
      r = {min.x, min.y, size.x, size.y};
    }
  }
  ctx.canvas.image(*shown, {r.min(), Vec2(r.x + r.width, r.y), r.max(), Vec2(r.x, r.y + r.height)}, c, uv);
}

void RawImage::describe(TypeBuilder<RawImage>& t) {
  t.field("color", &RawImage::color);
  t.field("blocksInput", &RawImage::blocksInput);
  t.field("camera", &RawImage::camera);
  t.field("uv", &RawImage::uv);
  t.field("fitInside", &RawImage::fitInside);
}

}  // namespace dw::ui
