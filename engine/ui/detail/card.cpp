#include "engine/ui/detail/card.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "engine/render/flat_stamps.h"
#include "engine/render/paper_shape.h"
#include "engine/render/polygon.h"

namespace dw::ui::detail {

std::vector<Vec2> roundedOutline(const Rect& r, float radius) {
  std::vector<Vec2> box{r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  windPositive(box);
  radius = std::min(radius, std::min(r.width, r.height) / 2);
  return radius > 0.25f ? roundCorners(box, radius) : box;
}

namespace {

/// Calls `band(outline, width, colour)` for each layer of a card's shadow, bottom first.
template <class Band>
void shadowBands(const Rect& r, float radius, float depth, float opacity, Band band) {
  if (depth <= 0 || opacity <= 0) return;
  // Three widening layers, each faint, make an edge that fades out instead of a hard dark band. Each is
  // only a band reaching in to the card's lower edge, so little of it lies under a see-through card.
  const Color shade = paperShadowColor(opacity);
  const Vec2 drop(depth * 0.35f, depth);
  for (int i = 0; i < 3; ++i) {
    const float grow = depth * 0.5f * float(2 - i);
    const Rect layer{r.x + drop.x - grow, r.y + drop.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    band(roundedOutline(layer, radius + grow), drop.y + grow + 1.5f, Color{shade.r, shade.g, shade.b, shade.a / 2.2f});
  }
}

}  // namespace

void drawCardShadow(Canvas& canvas, const Rect& r, float radius, float depth, float opacity) {
  shadowBands(r, radius, depth, opacity, [&](const std::vector<Vec2>& outline, float width, const Color& c) {
    canvas.outline(outline, width, c);
  });
}

void appendCardShadow(std::vector<FlatLayer>& layers, const Rect& r, float radius, float depth, float opacity) {
  shadowBands(r, radius, depth, opacity, [&](std::vector<Vec2> outline, float width, const Color& c) {
    std::vector<Vec2> hole = insetConvex(outline, width);  // as the canvas insets an outline's band
    layers.push_back({std::move(outline), std::move(hole), c});
  });
}

void appendCardFill(std::vector<FlatLayer>& layers, const Rect& r, float radius, const Color& c) {
  // The outlines the canvas fills for roundedRect and fillRect.
  std::vector<Vec2> box{r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  if (radius > 0.25f) {
    windPositive(box);
    box = roundCorners(box, radius);
  }
  layers.push_back({std::move(box), {}, c});
}

void drawRoundedTexture(Canvas& canvas, const Texture& texture, const Rect& r, float radius, const Color& tint,
                        const Vec4& uv) {
  const std::vector<Vec2> outline = roundedOutline(r, radius);
  std::vector<CanvasVertex> vertices;
  vertices.reserve(outline.size() + 1);
  auto at = [&](const Vec2& p) {
    const Vec2 f = (p - r.min()) / glm::max(r.size(), Vec2(1e-6f));
    return CanvasVertex{p, tint, {uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y}};
  };
  vertices.push_back(at(r.centre()));
  for (const Vec2& p : outline) vertices.push_back(at(p));
  std::vector<int> indices;
  const int n = int(outline.size());
  for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  canvas.mesh(vertices, indices, &texture);
}

}  // namespace dw::ui::detail
