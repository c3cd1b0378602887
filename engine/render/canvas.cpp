#include "engine/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/render/detail/sdl_device.h"
#include "engine/render/polygon.h"
#include "engine/render/texture.h"

namespace dw {

namespace {

Uint8 toByte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

/// True when `corners` put the part `uv` of `texture` upright onto whole pixels at its own size.
bool isPixelCopy(const Texture& texture, const std::array<Vec2, 4>& corners, const Vec4& uv) {
  const Vec2 tl = corners[0], br = corners[2];
  if (corners[1] != Vec2(br.x, tl.y) || corners[3] != Vec2(tl.x, br.y)) return false;
  if (tl != glm::floor(tl) || br != glm::floor(br) || !(br.x > tl.x && br.y > tl.y)) return false;
  // Texel edges given as fractions of the size come back from them a hair off whole numbers.
  Vec4 texels = uv * Vec4(texture.size(), texture.size());
  if (glm::any(glm::greaterThan(glm::abs(texels - glm::round(texels)), Vec4(1e-3f)))) return false;
  texels = glm::round(texels);
  const Vec2 size = texture.size();
  return texels.x >= 0 && texels.y >= 0 && texels.z <= size.x && texels.w <= size.y &&
         texels.z - texels.x == br.x - tl.x && texels.w - texels.y == br.y - tl.y;
}

}  // namespace

struct Canvas::Impl {
  detail::RenderDevice* device;
  const Texture* frame = nullptr;
  const Texture* target = nullptr;
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Rows of one colour waiting for the software renderer; only one of the two batches is ever pending.
  std::vector<SDL_Rect> rows;
  SDL_Color rowColor{0, 0, 0, 0};
  std::vector<Vec2> scratch, scratch2;
  int batches = 0;
  int triangles = 0;

  const Texture* current() const { return target ? target : frame; }
  Vec2 targetSize() const {
    const Texture* t = current();
    return t ? t->size() : Vec2(0);
  }

  void useTexture(SDL_Texture* t) {
    if (!rows.empty()) flushRows();
    if (t != batchTexture && !indices.empty()) flushTriangles();
    batchTexture = t;
  }
  int vertex(const Vec2& p, SDL_Color c, const Vec2& uv = {0, 0}) {
    vertices.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
    return int(vertices.size()) - 1;
  }
  void tri(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  void flush() {
    flushTriangles();
    flushRows();
  }
  void flushTriangles() {
    if (indices.empty()) return;
    if (device->renderer)
      SDL_RenderGeometry(device->renderer, batchTexture, vertices.data(), int(vertices.size()), indices.data(),
                         int(indices.size()));
    ++batches;
    triangles += int(indices.size() / 3);
    vertices.clear();
    indices.clear();
  }
  void flushRows() {
    if (rows.empty()) return;
    if (SDL_Renderer* r = device->renderer) {
      // Opaque rows are plain fills; blending them anyway would cost four times as much.
      if (rowColor.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, rowColor.r, rowColor.g, rowColor.b, rowColor.a);
      SDL_RenderFillRects(r, rows.data(), int(rows.size()));
      if (rowColor.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ++batches;
    rows.clear();
  }
  /// A texture copied one to one onto whole pixels: the software renderer's quick path, asked for
  /// directly because its reading of triangles as rectangles costs more than the copy itself.
  void copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint) {
    flush();
    ++batches;
    triangles += 2;
    SDL_Renderer* r = device->renderer;
    if (!r) return;
    // SDL keeps the tint on the texture and takes it when the copy is queued; it goes back to none after.
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted) {
      SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(texture, tint.a);
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    // SDL copies unblended rows that start on 16-byte boundaries with streaming stores, which cost
    // several times a plain copy here; starting one pixel in takes the plain path.
    if (mode == SDL_BLENDMODE_NONE && to.w > 64) {
      const SDL_Rect edgeFrom{from.x, from.y, 1, from.h}, edgeTo{to.x, to.y, 1, to.h};
      const SDL_Rect restFrom{from.x + 1, from.y, from.w - 1, from.h}, restTo{to.x + 1, to.y, to.w - 1, to.h};
      SDL_RenderCopy(r, texture, &edgeFrom, &edgeTo);
      SDL_RenderCopy(r, texture, &restFrom, &restTo);
    } else {
      SDL_RenderCopy(r, texture, &from, &to);
    }
    if (tinted) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
  }
  void useRows(SDL_Color c) {
    if (!indices.empty()) flushTriangles();
    if (!rows.empty() && (c.r != rowColor.r || c.g != rowColor.g || c.b != rowColor.b || c.a != rowColor.a))
      flushRows();
    rowColor = c;
  }

  ConvexRows outerScan, holeScan;

  /// Pixels whose centres lie inside a convex outline and outside `hole` (another convex outline inside
  /// it, or empty), as rows: the software renderer's fast way to fill flat shapes.
  void fillRows(std::span<const Vec2> outer, std::span<const Vec2> hole, SDL_Color c) {
    if (outer.size() < 3 || c.a == 0) return;
    useRows(c);
    float top = INFINITY, bottom = -INFINITY;
    for (const Vec2& p : outer) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    const Vec2 size = targetSize();
    const int y0 = std::max(0, int(std::ceil(top - 0.5f)));
    const int y1 = std::min(int(size.y), int(std::ceil(bottom - 0.5f)));
    const int width = int(size.x);
    // A span that continues the one straight above it (a card's sides, most of its middle) grows that
    // rectangle down a row: the same pixels, blended once each, but the renderer's cost per rectangle is
    // paid once for the run instead of once a row. One run per side of a hole.
    std::size_t open[2] = {SIZE_MAX, SIZE_MAX};
    auto emit = [&](int y, float from, float to, int side) {
      const int x0 = std::max(0, int(std::ceil(from - 0.5f)));
      const int x1 = std::min(width, int(std::ceil(to - 0.5f)));
      if (x1 <= x0) return;
      std::size_t& run = open[side];
      if (run < rows.size()) {
        SDL_Rect& above = rows[run];
        if (above.x == x0 && above.w == x1 - x0 && above.y + above.h == y) {
          ++above.h;
          return;
        }
      }
      run = rows.size();
      rows.push_back({x0, y, x1 - x0, 1});
    };
    const bool withHole = hole.size() >= 3;
    outerScan.reset(outer);
    if (withHole) holeScan.reset(hole);
    for (int y = y0; y < y1; ++y) {
      const float yc = float(y) + 0.5f;
      float l, r;
      if (!outerScan.at(yc, l, r)) continue;
      float hl, hr;
      if (withHole && holeScan.at(yc, hl, hr) && hr > hl) {
        emit(y, l, hl, 0);
        emit(y, hr, r, 1);
      } else {
        emit(y, l, r, 0);
      }
    }
  }
  /// Triangles between two closed loops of equal length (outer[i] pairs with inner[i]).
  void band(std::span<const Vec2> outer, std::span<const Vec2> inner, SDL_Color co, SDL_Color ci) {
    useTexture(nullptr);
    const int n = int(outer.size());
    const int base = int(vertices.size());
    for (int i = 0; i < n; ++i) {
      vertex(outer[i], co);
      vertex(inner[i], ci);
    }
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      tri(base + 2 * i, base + 2 * j, base + 2 * i + 1);
      tri(base + 2 * i + 1, base + 2 * j, base + 2 * j + 1);
    }
  }
  /// A flat band between a convex outline and a convex hole inside it, by whichever way is quicker.
  void flatBand(std::span<const Vec2> outer, std::span<const Vec2> inner, SDL_Color c) {
    if (device->software)
      fillRows(outer, inner, c);
    else
      band(outer, inner, c, c);
  }
};

Canvas::Canvas(detail::RenderDevice& device) : impl_(std::make_unique<Impl>()) { impl_->device = &device; }

Canvas::~Canvas() = default;

Vec2 Canvas::size() const { return impl_->targetSize(); }

void Canvas::bindFrame(const Texture* frame) {
  flush();
  impl_->frame = frame;
  if (!impl_->target && impl_->device->renderer)
    SDL_SetRenderTarget(impl_->device->renderer, frame ? frame->handle().texture.get() : nullptr);
}

void Canvas::setTarget(const Texture* target) {
  flush();
  impl_->target = target;
  const Texture* t = impl_->current();
  if (impl_->device->renderer) SDL_SetRenderTarget(impl_->device->renderer, t ? t->handle().texture.get() : nullptr);
}

const Texture* Canvas::target() const { return impl_->target; }

void Canvas::clear(const Color& c) {
  flush();
  SDL_Renderer* r = impl_->device->renderer;
  if (!r) return;
  const SDL_Color s = toSdl(c);
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
  SDL_RenderClear(r);
}

void Canvas::fillRect(const Vec2& min, const Vec2& max, const Color& c) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  convex(corners, c);
}

void Canvas::verticalGradient(const Vec2& min, const Vec2& max, const Color& top, const Color& bottom) {
  Impl& m = *impl_;
  m.useTexture(nullptr);
  const SDL_Color t = toSdl(top), b = toSdl(bottom);
  const int i0 = m.vertex(min, t), i1 = m.vertex({max.x, min.y}, t), i2 = m.vertex(max, b),
            i3 = m.vertex({min.x, max.y}, b);
  m.tri(i0, i1, i2);
  m.tri(i0, i2, i3);
}

void Canvas::triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color& color) {
  triangle(a, color, b, color, c, color);
}

void Canvas::triangle(const Vec2& a, const Color& ca, const Vec2& b, const Color& cb, const Vec2& c, const Color& cc) {
  Impl& m = *impl_;
  m.useTexture(nullptr);
  m.tri(m.vertex(a, toSdl(ca)), m.vertex(b, toSdl(cb)), m.vertex(c, toSdl(cc)));
}

void Canvas::convex(std::span<const Vec2> points, const Color& c) {
  if (points.size() < 3) return;
  Impl& m = *impl_;
  if (m.device->software) {
    m.fillRows(points, {}, toSdl(c));
    return;
  }
  m.useTexture(nullptr);
  const SDL_Color s = toSdl(c);
  const int base = int(m.vertices.size());
  for (const Vec2& p : points) m.vertex(p, s);
  for (int i = 1; i + 1 < int(points.size()); ++i) m.tri(base, base + i, base + i + 1);
}

void Canvas::convex(std::span<const Vec2> points, std::span<const Color> colors) {
  if (points.size() < 3 || colors.size() < points.size()) return;
  Impl& m = *impl_;
  m.useTexture(nullptr);
  const int base = int(m.vertices.size());
  for (std::size_t i = 0; i < points.size(); ++i) m.vertex(points[i], toSdl(colors[i]));
  for (int i = 1; i + 1 < int(points.size()); ++i) m.tri(base, base + i, base + i + 1);
}

void Canvas::circle(const Vec2& centre, float radius, const Color& c, int segments) {
  if (radius <= 0) return;
  Impl& m = *impl_;
  m.scratch.clear();
  appendCircle(m.scratch, centre, radius, segments);
  convex(m.scratch, c);
}

void Canvas::ring(const Vec2& centre, float radius, float width, const Color& c, int segments) {
  if (radius <= 0 || width <= 0) return;
  if (width >= radius) {
    circle(centre, radius, c, segments);
    return;
  }
  Impl& m = *impl_;
  m.scratch.clear();
  m.scratch2.clear();
  const int n = segments > 2 ? segments : circleSegments(radius);
  appendCircle(m.scratch, centre, radius, n);
  appendCircle(m.scratch2, centre, radius - width, n);
  m.flatBand(m.scratch, m.scratch2, toSdl(c));
}

void Canvas::roundedRect(const Vec2& min, const Vec2& max, float radius, const Color& c) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  std::vector<Vec2> box(corners, corners + 4);
  windPositive(box);
  convex(roundCorners(box, radius), c);
}

void Canvas::line(const Vec2& a, const Vec2& b, float width, const Color& c) {
  const Vec2 pts[2] = {a, b};
  polyline(pts, width, c);
}

void Canvas::polyline(std::span<const Vec2> input, float width, const Color& c, bool closed, bool roundCaps) {
  if (width <= 0) return;
  Impl& m = *impl_;
  // Joints closer than a hundredth of a pixel have no direction between them.
  std::vector<Vec2>& pts = m.scratch;
  pts.clear();
  for (const Vec2& p : input)
    if (pts.empty() || glm::length(p - pts.back()) > 0.01f) pts.push_back(p);
  if (closed && pts.size() > 2 && glm::length(pts.front() - pts.back()) <= 0.01f) pts.pop_back();
  const int n = int(pts.size());
  if (n < 2) return;
  const float h = width * 0.5f;
  const SDL_Color s = toSdl(c);
  m.useTexture(nullptr);
  auto normalOf = [&](int i, int j) {
    const Vec2 d = glm::normalize(pts[j] - pts[i]);
    return Vec2(-d.y, d.x);
  };
  const int base = int(m.vertices.size());
  for (int i = 0; i < n; ++i) {
    const bool first = i == 0, last = i == n - 1;
    Vec2 off;
    if (!closed && (first || last)) {
      off = (first ? normalOf(0, 1) : normalOf(n - 2, n - 1)) * h;
    } else {
      const Vec2 n0 = normalOf((i + n - 1) % n, i), n1 = normalOf(i, (i + 1) % n);
      Vec2 mid = n0 + n1;
      const float ml = glm::length(mid);
      mid = ml < 1e-4f ? n1 : mid / ml;
      // Mitred, but a hairpin turn would shoot far out: limit the spike to twice the width.
      off = mid * std::min(h / std::max(0.05f, glm::dot(mid, n1)), width * 2);
    }
    m.vertex(pts[i] + off, s);
    m.vertex(pts[i] - off, s);
  }
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % n;
    m.tri(base + 2 * i, base + 2 * j, base + 2 * i + 1);
    m.tri(base + 2 * i + 1, base + 2 * j, base + 2 * j + 1);
  }
  if (roundCaps && !closed) {
    const float pi = std::numbers::pi_v<float>;
    const int steps = std::max(3, circleSegments(h) / 2);
    for (int end = 0; end < 2; ++end) {
      const Vec2 p = end == 0 ? pts[0] : pts[n - 1];
      const Vec2 dir = end == 0 ? glm::normalize(pts[0] - pts[1]) : glm::normalize(pts[n - 1] - pts[n - 2]);
      const float a0 = std::atan2(dir.y, dir.x) - pi / 2;
      const int centre = m.vertex(p, s);
      int prev = m.vertex(p + Vec2(std::cos(a0), std::sin(a0)) * h, s);
      for (int k = 1; k <= steps; ++k) {
        const float a = a0 + pi * float(k) / float(steps);
        const int next = m.vertex(p + Vec2(std::cos(a), std::sin(a)) * h, s);
        m.tri(centre, prev, next);
        prev = next;
      }
    }
  }
}

void Canvas::outline(std::span<const Vec2> convex, float width, const Color& c) {
  if (convex.size() < 3 || width <= 0) return;
  impl_->flatBand(convex, insetConvex(convex, width), toSdl(c));
}

void Canvas::image(const Texture& texture, const std::array<Vec2, 4>& corners, const Color& tint, const Vec4& uv) {
  Impl& m = *impl_;
  if (m.device->software && isPixelCopy(texture, corners, uv)) {
    const Vec2 tl = corners[0], br = corners[2];
    const SDL_Rect from{int(std::lround(uv.x * float(texture.width()))), int(std::lround(uv.y * float(texture.height()))),
                        int(br.x - tl.x), int(br.y - tl.y)};
    m.copy(texture.handle().texture.get(), from, {int(tl.x), int(tl.y), from.w, from.h}, toSdl(tint));
    return;
  }
  m.useTexture(texture.handle().texture.get());
  const SDL_Color s = toSdl(tint);
  const int i0 = m.vertex(corners[0], s, {uv.x, uv.y});
  const int i1 = m.vertex(corners[1], s, {uv.z, uv.y});
  const int i2 = m.vertex(corners[2], s, {uv.z, uv.w});
  const int i3 = m.vertex(corners[3], s, {uv.x, uv.w});
  m.tri(i0, i1, i2);
  m.tri(i0, i2, i3);
}

void Canvas::imageUnblended(const Texture& texture, const std::array<Vec2, 4>& corners, const Vec4& uv) {
  Impl& m = *impl_;
  if (!m.device->software || !isPixelCopy(texture, corners, uv)) {
    image(texture, corners, {}, uv);  // opaque pixels blend to themselves
    return;
  }
  SDL_Texture* t = texture.handle().texture.get();
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t, &mode);
  // SDL takes the blend mode with the copy as it is queued, so the texture's own can go back at once.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  const Vec2 tl = corners[0], br = corners[2];
  const SDL_Rect from{int(std::lround(uv.x * float(texture.width()))), int(std::lround(uv.y * float(texture.height()))),
                      int(br.x - tl.x), int(br.y - tl.y)};
  m.copy(t, from, {int(tl.x), int(tl.y), from.w, from.h}, SDL_Color{255, 255, 255, 255});
  SDL_SetTextureBlendMode(t, mode);
}

void Canvas::mesh(std::span<const CanvasVertex> vertices, std::span<const int> indices, const Texture* texture) {
  Impl& m = *impl_;
  m.useTexture(texture ? texture->handle().texture.get() : nullptr);
  const int base = int(m.vertices.size());
  for (const CanvasVertex& v : vertices) m.vertex(v.position, toSdl(v.color), v.uv);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    const int n = int(vertices.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    m.tri(base + a, base + b, base + c);
  }
}

void Canvas::flush() { impl_->flush(); }

bool Canvas::software() const { return impl_->device->software; }

int Canvas::batchesDrawn() const { return impl_->batches; }
int Canvas::trianglesDrawn() const { return impl_->triangles; }
void Canvas::resetStats() { impl_->batches = impl_->triangles = 0; }

}  // namespace dw
