#include "engine/render/paper_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/polygon.h"
#include "engine/render/shading.h"

namespace dw {

namespace {

constexpr float shadowAlpha = 0.22f;
constexpr float shadowOnlyAlpha = 0.55f;  // a whole silhouette: denser than the thin band of a shadow
constexpr float highlightAlpha = 0.45f;
constexpr float shadeAlpha = 0.22f;

/// The lit or shaded tint of an edge whose outward normal is `n`.
Color edgeLight(const Vec2& n) {
  const float f = edgeFacing(n);
  return f >= 0 ? Color{1, 1, 1, highlightAlpha * f} : Color{0, 0, 0, shadeAlpha * -f};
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

/// A 0..1 channel as a byte, rounded.
int toByte(float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Rgba8 {
  int r, g, b, a;
};
Rgba8 toBytes(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

/// Lays `s` over the pixel `d`, both with straight opacity, as blending onto a target does.
void over(std::uint32_t& d, const Rgba8& s) {
  if (s.a == 0) return;
  const int da = int(d >> 24);
  if (s.a == 255 || da == 0) {
    d = std::uint32_t(s.a) << 24 | std::uint32_t(s.r) << 16 | std::uint32_t(s.g) << 8 | std::uint32_t(s.b);
    return;
  }
  const int dr = int(d >> 16 & 255), dg = int(d >> 8 & 255), db = int(d & 255);
  if (da == 255) {
    auto mix = [a = s.a](int top, int below) { return std::uint32_t((top * a + below * (255 - a) + 127) / 255); };
    d = 0xFF000000u | mix(s.r, dr) << 16 | mix(s.g, dg) << 8 | mix(s.b, db);
    return;
  }
  // Both see-through: what shows of the one below is scaled by what the one above lets through.
  const float a = float(s.a) / 255, below = float(da) / 255 * (1 - a), out = a + below;
  auto mix = [&](int top, int under) { return std::uint32_t((float(top) * a + float(under) * below) / out + 0.5f); };
  d = std::uint32_t(out * 255 + 0.5f) << 24 | mix(s.r, dr) << 16 | mix(s.g, dg) << 8 | mix(s.b, db);
}

/// Pixels whose centres lie inside `outer` and outside `hole` (empty for none), by the canvas's rule.
void paintConvexIn(PaperPixels& px, std::span<const Vec2> outer, std::span<const Vec2> hole, const Color& colour) {
  const Rgba8 c = toBytes(colour);
  if (outer.size() < 3 || c.a == 0) return;
  float top = INFINITY, bottom = -INFINITY;
  for (const Vec2& p : outer) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = std::max(0, int(std::ceil(top - 0.5f)));
  const int y1 = std::min(px.height, int(std::ceil(bottom - 0.5f)));
  const bool opaque = c.a == 255;
  const std::uint32_t packed = 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
  auto span = [&](int y, float from, float to) {
    const int x0 = std::max(0, int(std::ceil(from - 0.5f)));
    const int x1 = std::min(px.width, int(std::ceil(to - 0.5f)));
    std::uint32_t* row = px.argb.data() + std::size_t(y) * px.width;
    if (opaque) {
      if (x1 > x0) std::fill(row + x0, row + x1, packed);  // an opaque colour replaces whatever is below
      return;
    }
    for (int x = x0; x < x1; ++x) over(row[x], c);
  };
  ConvexRows& outerRows = px.rows;
  ConvexRows& holeRows = px.holeRows;
  const bool withHole = hole.size() >= 3;
  outerRows.reset(outer);
  if (withHole) holeRows.reset(hole);
  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    float l, r, hl, hr;
    if (!outerRows.at(yc, l, r)) continue;
    if (withHole && holeRows.at(yc, hl, hr) && hr > hl) {
      span(y, l, hl);
      span(y, hr, r);
    } else {
      span(y, l, r);
    }
  }
}

/// A triangle with a colour at each corner, blended across it (each channel, opacity too, on its own).
/// Its corners go to whole pixels toward zero first, as the software renderer puts a triangle's corners,
/// so the lit edge and the shadow fall where they fall on the canvas.
void paintTriangle(PaperPixels& px, Vec2 a, const Color& ca, Vec2 b, const Color& cb, Vec2 c, const Color& cc) {
  a = glm::trunc(a);
  b = glm::trunc(b);
  c = glm::trunc(c);
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::abs(area) < 1e-6f) return;
  const Vec2 pts[3] = {a, b, c};
  ConvexRows& rows = px.rows;
  rows.reset(pts);
  const int y0 = std::max(0, int(std::ceil(std::min({a.y, b.y, c.y}) - 0.5f)));
  const int y1 = std::min(px.height, int(std::ceil(std::max({a.y, b.y, c.y}) - 0.5f)));
  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    float l, r;
    if (!rows.at(yc, l, r)) continue;
    const int x0 = std::max(0, int(std::ceil(l - 0.5f)));
    const int x1 = std::min(px.width, int(std::ceil(r - 0.5f)));
    std::uint32_t* row = px.argb.data() + std::size_t(y) * px.width;
    for (int x = x0; x < x1; ++x) {
      const Vec2 p(float(x) + 0.5f, yc);
      const float wb = ((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x)) / area;
      const float wc = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
      const float wa = 1 - wb - wc;
      over(row[x], toBytes({ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc,
                            ca.b * wa + cb.b * wb + cc.b * wc, ca.a * wa + cb.a * wb + cc.a * wc}));
    }
  }
}

}  // namespace

void PaperPixels::reset(int w, int h) {
  width = std::max(0, w);
  height = std::max(0, h);
  argb.assign(std::size_t(width) * height, 0);
}

Vec4 PaperPixels::uniformMiddle() const {
  const int w = width, h = height, cx = w / 2, cy = h / 2;
  auto at = [&](int x, int y) { return argb[std::size_t(y) * w + x]; };
  const std::uint32_t v = at(cx, cy);
  int x0 = cx, x1 = cx + 1;
  while (x0 > 0 && at(x0 - 1, cy) == v) --x0;
  while (x1 < w && at(x1, cy) == v) ++x1;
  auto rowIs = [&](int y) {
    for (int x = x0; x < x1; ++x)
      if (at(x, y) != v) return false;
    return true;
  };
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && rowIs(y0 - 1)) --y0;
  while (y1 < h && rowIs(y1)) ++y1;
  return {float(x0), float(y0), float(x1), float(y1)};
}

void paintPaperShape(PaperPixels& px, std::span<const Vec2> convex, const PaperStyle& style) {
  const std::size_t n = convex.size();
  if (n < 3) return;
  if (style.shadowOffset > 0) {
    const Vec2 offset = paperShadowShift(style.shadowOffset);
    const Color shade = paperShadowColor(style.fill.a);
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2& a = convex[i];
      const Vec2& b = convex[(i + 1) % n];
      if (glm::dot(outwardNormal(a, b), offset) <= 0) continue;
      paintTriangle(px, a, shade, b, shade, b + offset, shade);
      paintTriangle(px, a, shade, b + offset, shade, a + offset, shade);
    }
  }
  paintConvexIn(px, convex, {}, style.fill);
  const float room = inradius(convex);
  const float outline = std::min(style.outlineWidth, room);
  const float bevel = std::min(style.bevel, (room - outline) * 0.3f);
  if (bevel >= 1) {
    const std::vector<Vec2> outer = insetConvex(convex, outline);
    const std::vector<Vec2> inner = insetConvex(outer, bevel);
    std::vector<Color> lit(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 nrm = outwardNormal(outer[(i + n - 1) % n], outer[i]) + outwardNormal(outer[i], outer[(i + 1) % n]);
      const float len = glm::length(nrm);
      lit[i] = edgeLight(len > 1e-6f ? nrm / len : Vec2(0));
    }
    auto faded = [](const Color& c) { return Color{c.r, c.g, c.b, 0}; };
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      paintTriangle(px, outer[i], lit[i], outer[j], lit[j], inner[i], faded(lit[i]));
      paintTriangle(px, inner[i], faded(lit[i]), outer[j], lit[j], inner[j], faded(lit[j]));
    }
  }
  if (outline > 0) paintConvexIn(px, convex, insetConvex(convex, outline), style.outline);
}

void paintFlat(PaperPixels& pixels, std::span<const Vec2> outer, std::span<const Vec2> hole, const Color& colour) {
  paintConvexIn(pixels, outer, hole, colour);
}

Color paperShadowColor(float opacity) { return {0.1f, 0.08f, 0.05f, shadowAlpha * opacity}; }

Color shadowOnlyColor(float opacity) { return withAlpha(paperShadowColor(1), shadowOnlyAlpha * opacity); }

Vec2 paperShadowShift(float offset) { return {offset * 0.6f, offset}; }

void drawPaperShape(Canvas& canvas, std::span<const Vec2> convex, const PaperStyle& style) {
  if (convex.size() < 3) return;
  if (style.shadowOffset > 0) drawShadow(canvas, convex, paperShadowShift(style.shadowOffset), style.fill.a);
  canvas.convex(convex, style.fill);
  const float room = inradius(convex);
  const float outline = std::min(style.outlineWidth, room);
  // On a shape only a few pixels across the lit edge would cover it all: leave it flat.
  const float bevel = std::min(style.bevel, (room - outline) * 0.3f);
  if (bevel >= 1) drawBevel(canvas, insetConvex(convex, outline), bevel);
  if (outline > 0) canvas.outline(convex, outline, style.outline);
}

}  // namespace dw
