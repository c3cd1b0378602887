#include "engine/render/paper_shape.h"

#include <algorithm>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/polygon.h"
#include "engine/render/shading.h"

namespace dw {

namespace {

constexpr float kShadowAlpha = 0.22f;
constexpr float kHighlightAlpha = 0.45f;
constexpr float kShadeAlpha = 0.22f;

/// The lit or shaded tint of an edge whose outward normal is `n`.
Color edgeLight(const Vec2& n) {
  const float f = edgeFacing(n);
  return f >= 0 ? Color{1, 1, 1, kHighlightAlpha * f} : Color{0, 0, 0, kShadeAlpha * -f};
}

void drawBevel(Canvas& canvas, std::span<const Vec2> outer, float width) {
  const std::size_t n = outer.size();
  const std::vector<Vec2> inner = insetConvex(outer, width);
  std::vector<CanvasVertex> verts;
  std::vector<int> idx;
  verts.reserve(n * 2);
  idx.reserve(n * 6);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 nrm = outwardNormal(outer[(i + n - 1) % n], outer[i]) + outwardNormal(outer[i], outer[(i + 1) % n]);
    const float len = glm::length(nrm);
    const Color c = edgeLight(len > 1e-6f ? nrm / len : Vec2(0));
    verts.push_back({outer[i], c, {}});
    verts.push_back({inner[i], Color{c.r, c.g, c.b, 0}, {}});  // fades out toward the middle
  }
  for (int i = 0; i < int(n); ++i) {
    const int j = (i + 1) % int(n);
    idx.insert(idx.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
  }
  canvas.mesh(verts, idx);
}

/// Only the sliver of the shadow that shows beside the piece: each edge facing the fall of the light swept
/// by `offset`. On a convex outline those edges run in one chain, so the swept quads meet without overlap
/// and read as the card's thickness; filling the whole shifted outline would cost the area twice.
void drawShadow(Canvas& canvas, std::span<const Vec2> convex, const Vec2& offset, float opacity) {
  const int n = int(convex.size());
  const Color shade = paperShadowColor(opacity);
  std::vector<CanvasVertex> verts;
  std::vector<int> idx;
  for (int i = 0; i < n; ++i) {
    const Vec2& a = convex[i];
    const Vec2& b = convex[(i + 1) % n];
    if (glm::dot(outwardNormal(a, b), offset) <= 0) continue;
    const int base = int(verts.size());
    verts.push_back({a, shade, {}});
    verts.push_back({b, shade, {}});
    verts.push_back({b + offset, shade, {}});
    verts.push_back({a + offset, shade, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  canvas.mesh(verts, idx);
}

}  // namespace

Color paperShadowColor(float opacity) { return {0.1f, 0.08f, 0.05f, kShadowAlpha * opacity}; }

void drawPaperShape(Canvas& canvas, std::span<const Vec2> convex, const PaperStyle& style) {
  if (convex.size() < 3) return;
  if (style.shadowOffset > 0) drawShadow(canvas, convex, Vec2(style.shadowOffset * 0.6f, style.shadowOffset), style.fill.a);
  canvas.convex(convex, style.fill);
  const float room = inradius(convex);
  const float outline = std::min(style.outlineWidth, room);
  // On a shape only a few pixels across the lit edge would cover it all: leave it flat.
  const float bevel = std::min(style.bevel, (room - outline) * 0.3f);
  if (bevel >= 1) drawBevel(canvas, insetConvex(convex, outline), bevel);
  if (outline > 0) canvas.outline(convex, outline, style.outline);
}

}  // namespace dw
