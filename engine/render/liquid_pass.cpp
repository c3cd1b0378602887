#include "engine/render/liquid_pass.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/detail/sdl_device.h"
#include "engine/render/display.h"
#include "engine/render/shading.h"
#include "engine/render/texture.h"

namespace dw {

namespace {

// The field a lone drop leaves at its own radius, so a drop alone shows exactly its disc; drops that touch
// merge, and the long reach smooths the bumps of a row of drops into a level surface.
constexpr float threshold = (1 - 1 / (LiquidPass::reachPerRadius * LiquidPass::reachPerRadius)) *
                             (1 - 1 / (LiquidPass::reachPerRadius * LiquidPass::reachPerRadius));

struct Rgb {
  float r, g, b;
};
Rgb rgbOf(const Color& c) { return {c.r, c.g, c.b}; }
Rgb mix(const Rgb& a, const Rgb& b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
std::uint32_t pack(const Rgb& c, float alpha) {
  auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(alpha) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

LiquidPass::LiquidPass(Display& display) : display_(&display) {}
LiquidPass::~LiquidPass() = default;

void LiquidPass::begin(double time) {
  time_ = time;
  drops_.clear();
  looks_.clear();
}

void LiquidPass::add(const Vec2& centre, float radius, const LiquidLook& look) {
  if (!(radius > 0)) return;
  int index = 0;
  while (index < int(looks_.size()) && !(looks_[std::size_t(index)] == look)) ++index;
  if (index == int(looks_.size())) looks_.push_back(look);
  drops_.push_back({centre, radius, index});
}

void LiquidPass::draw(Canvas& canvas) {
  const auto start = std::chrono::steady_clock::now();
  bodies_ = 0;
  for (int look = 0; look < int(looks_.size()); ++look) drawBody(canvas, look);
  // The copy is queued with the renderer; finishing it here keeps its cost in the pass's own time.
  canvas.flush();
  ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void LiquidPass::drawBody(Canvas& canvas, int look) {
  const Vec2 target = canvas.size();
  Vec2 lo(INFINITY), hi(-INFINITY);
  float radius = 0;
  int count = 0;
  for (const Drop& d : drops_) {
    if (d.look != look) continue;
    const float reach = d.radius * reachPerRadius;
    lo = glm::min(lo, d.centre - reach);
    hi = glm::max(hi, d.centre + reach);
    radius += d.radius;
    ++count;
  }
  if (count == 0) return;
  radius /= float(count);
  const int x0 = std::max(0, int(std::floor(lo.x))), y0 = std::max(0, int(std::floor(lo.y)));
  const int x1 = std::min(int(target.x), int(std::ceil(hi.x))), y1 = std::min(int(target.y), int(std::ceil(hi.y)));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;

  // The field is coarse (cells of about 0.4 radius) and read back smoothly between its samples; a few
  // hundred drops touch only a few tens of thousands of samples.
  const int cell = std::clamp(int(std::lround(radius * 0.4f)), 1, 8);
  const int nx = w / cell + 2, ny = h / cell + 2;
  field_.assign(std::size_t(nx) * std::size_t(ny), 0.0f);
  for (const Drop& d : drops_) {
    if (d.look != look) continue;
    const float reach = d.radius * reachPerRadius, inv = 1 / (reach * reach);
    const float cx = d.centre.x - float(x0), cy = d.centre.y - float(y0);
    const int i0 = std::max(0, int(std::ceil((cx - reach) / float(cell))));
    const int i1 = std::min(nx - 1, int(std::floor((cx + reach) / float(cell))));
    const int j0 = std::max(0, int(std::ceil((cy - reach) / float(cell))));
    const int j1 = std::min(ny - 1, int(std::floor((cy + reach) / float(cell))));
    for (int j = j0; j <= j1; ++j) {
      const float dy = float(j * cell) - cy;
      float* row = &field_[std::size_t(j) * std::size_t(nx)];
      for (int i = i0; i <= i1; ++i) {
        const float dx = float(i * cell) - cx;
        const float q = 1 - (dx * dx + dy * dy) * inv;
        if (q > 0) row[i] += q * q;
      }
    }
  }

  const LiquidLook& lk = looks_[std::size_t(look)];
  const Rgb fill = rgbOf(lk.fill), surface = rgbOf(lk.surface);
  const Rgb deep = rgbOf(darker(lk.fill, 0.24f)), rim = rgbOf(darker(lk.fill, 0.16f));
  const float alphaMax = lk.fill.a;
  const float depthRange = radius * 28;  // pixels from the surface down to the darkest water
  const float lineWidth = radius * 0.42f;
  const float rimWidth = std::max(1.0f, radius * 0.12f);
  const float t = float(time_);
  argb_.assign(std::size_t(w) * std::size_t(h), 0u);
  top_.assign(std::size_t(w), -1);
  // The lowest field within reach of the surface line around each sample: where even that is above the
  // cut, no edge is near and the cell shows only the depth's colour (the bulk of a large body).
  const float invCell = 1.0f / float(cell);
  const int near = int(std::ceil((lineWidth * 1.45f + 2) * invCell));
  minField_.resize(field_.size());
  inside_.resize(field_.size());
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float m = INFINITY;
      for (int k = std::max(0, i - near); k <= std::min(nx - 1, i + near); ++k)
        m = std::min(m, field_[std::size_t(j) * std::size_t(nx) + std::size_t(k)]);
      inside_[std::size_t(j) * std::size_t(nx) + std::size_t(i)] = m;
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float m = INFINITY;
      for (int k = std::max(0, j - near); k <= std::min(ny - 1, j + near); ++k)
        m = std::min(m, inside_[std::size_t(k) * std::size_t(nx) + std::size_t(i)]);
      minField_[std::size_t(j) * std::size_t(nx) + std::size_t(i)] = m;
    }
  const float rippleDepth = lk.still ? 0.0f : 0.45f;
  ripple_.resize(std::size_t(w));
  for (int x = 0; x < w; ++x)
    ripple_[std::size_t(x)] = lineWidth * (1 + rippleDepth * std::sin(float(x0 + x) * 0.44f / radius + t * 2.6f));
  const int depthSteps = int(depthRange) + 1;
  const float edgeBand = std::max(lineWidth * (1 + rippleDepth), rimWidth) + 1;  // pixels in from the edge that are shaded
  depthColours_.resize(std::size_t(depthSteps));
  for (int k = 0; k < depthSteps; ++k)
    depthColours_[std::size_t(k)] = pack(mix(fill, deep, float(k) / depthRange), alphaMax);
  // Each cell once: air (far below the cut on every corner), bulk (no edge near), or edge.
  enum : std::uint8_t { Air, Bulk, Edge };
  cellKind_.assign(field_.size(), Air);
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const std::size_t k = std::size_t(j) * std::size_t(nx) + std::size_t(i), n = std::size_t(nx);
      if (std::max({field_[k], field_[k + 1], field_[k + n], field_[k + n + 1]}) < threshold * 0.6f) continue;
      const bool bulk = std::min({minField_[k], minField_[k + 1], minField_[k + n], minField_[k + n + 1]}) > threshold * 1.05f;
      cellKind_[k] = bulk ? Bulk : Edge;
    }
  for (int y = 0; y < h; ++y) {
    const float py = (float(y) + 0.5f) * invCell;
    const int j = std::min(ny - 2, int(py));
    const float fy = py - float(j);
    const float* r0 = &field_[std::size_t(j) * std::size_t(nx)];
    const float* r1 = r0 + nx;
    const std::uint8_t* kinds = &cellKind_[std::size_t(j) * std::size_t(nx)];
    std::uint32_t* out = &argb_[std::size_t(y) * std::size_t(w)];
    for (int i = 0; i * cell < w; ++i) {
      const int xa = i * cell, xb = std::min(w, xa + cell);
      if (kinds[i] == Air) {
        std::fill(top_.begin() + xa, top_.begin() + xb, -1);
        continue;
      }
      if (kinds[i] == Bulk) {
        for (int x = xa; x < xb; ++x) {
          int& columnTop = top_[std::size_t(x)];
          if (columnTop < 0) columnTop = y;
          out[x] = depthColours_[std::size_t(std::min(y - columnTop, depthSteps - 1))];
        }
        continue;
      }
      const float a = r0[i], b = r0[i + 1], c = r1[i], d = r1[i + 1];
      const float top = a + (c - a) * fy, bottom = b + (d - b) * fy;
      const float gy0 = (c - a) * invCell, gy1 = (d - b) * invCell;
      const float gx = (bottom - top) * invCell;
      for (int x = xa; x < xb; ++x) {
        const float fx = (float(x) + 0.5f) * invCell - float(i);
        const float v = top + (bottom - top) * fx;
        int& columnTop = top_[std::size_t(x)];
        // Half the cut or less is air whatever the slope: the field never falls that steeply.
        if (v < threshold * 0.5f) {
          columnTop = -1;
          continue;
        }
        const float gy = gy0 + (gy1 - gy0) * fx;
        const float slope = std::sqrt(gx * gx + gy * gy) + 1e-4f;
        const float inside = (v - threshold) / slope;  // pixels in from the edge
        if (inside <= -0.5f) {
          columnTop = -1;
          continue;
        }
        if (columnTop < 0) columnTop = y;
        const int depth = std::min(y - columnTop, depthSteps - 1);
        if (inside > edgeBand) {
          out[x] = depthColours_[std::size_t(depth)];
          continue;
        }
        const float alpha = std::min(1.0f, inside + 0.5f);
        Rgb colour = mix(fill, deep, float(depth) / depthRange);
        // The field rises downward where the air is above: that edge is the surface.
        const float up = smooth(0.25f, 0.7f, gy / slope);
        if (up > 0) {
          const float band = std::clamp(ripple_[std::size_t(x)] - inside + 0.5f, 0.0f, 1.0f);
          colour = mix(colour, surface, band * up);
        }
        if (up < 1) colour = mix(colour, rim, std::clamp(rimWidth - inside + 0.5f, 0.0f, 1.0f) * (1 - up));
        out[x] = pack(colour, alpha * alphaMax);
      }
    }
  }

  if (!texture_ || texture_->width() < w || texture_->height() < h) {
    canvas.flush();
    const int tw = (std::max(w, texture_ ? texture_->width() : 0) + 63) & ~63;
    const int th = (std::max(h, texture_ ? texture_->height() : 0) + 63) & ~63;
    texture_ = display_->createTarget(tw, th);
    if (!texture_) return;
  }
  // Copies already queued from the texture must see the pixels they were queued with.
  canvas.flush();
  const SDL_Rect rect{0, 0, w, h};
  if (SDL_UpdateTexture(texture_->handle().texture.get(), &rect, argb_.data(), w * 4) != 0) return;
  // One blended copy: finding the opaque runs of a body made afresh every frame costs what copying them
  // unblended saves (measured on the frame benchmark's basin).
  const Vec2 at{float(x0), float(y0)}, size{float(w), float(h)};
  const Vec4 uv(0, 0, size.x / texture_->size().x, size.y / texture_->size().y);
  canvas.image(*texture_, {at, at + Vec2(size.x, 0), at + size, at + Vec2(0, size.y)}, {}, uv);
  ++bodies_;
}

}  // namespace dw
