#include "engine/render/stamp_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/polygon.h"
#include "engine/render/texture.h"

namespace dw {

namespace {

// About 16 MB of stamps at most; a camera zooming through many sizes would otherwise pile them up.
constexpr std::size_t kMaxPixels = std::size_t(4) << 20;

std::uint32_t pack(const Color& c) {
  auto b = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

int quarters(float v) { return int(std::lround(v * 4)); }

/// Side of the square texture for a disc: whole pixels around it with one spare on each side.
int sideFor(float radius) { return int(std::ceil(radius * 2)) + 2; }

}  // namespace

std::size_t StampCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::size_t(k.radius) * 0x9E3779B97F4A7C15ull;
  for (std::uint32_t v : {k.fill, k.outline, std::uint32_t(k.outlineWidth), std::uint32_t(k.bevel)})
    h = (h ^ v) * 0x100000001B3ull;
  return h;
}

StampCache::StampCache(Display& display) : display_(&display) {}

StampCache::~StampCache() = default;

void StampCache::clear() {
  display_->canvas().flush();  // triangles waiting to be drawn may still point at the stamps
  stamps_.clear();
  pixels_ = 0;
  ++generation_;
}

const Texture* StampCache::disc(float radius, const PaperStyle& style) {
  if (!(radius >= 0.5f && radius <= kMaxRadius)) return nullptr;
  // A see-through piece drawn onto a clear texture would come out darker when copied: draw those directly.
  if (style.fill.a < 1 || (style.outlineWidth > 0 && style.outline.a < 1)) return nullptr;
  const Key key{quarters(radius), pack(style.fill), pack(style.outline), quarters(style.outlineWidth),
                quarters(style.bevel)};
  if (auto it = stamps_.find(key); it != stamps_.end()) return it->second.get();
  const float r = float(key.radius) / 4;
  const int side = sideFor(r);
  if (pixels_ + std::size_t(side) * side > kMaxPixels) clear();  // sizes seen long ago are unlikely to come back
  pixels_ += std::size_t(side) * side;
  std::unique_ptr<Texture> tex = display_->createTarget(side, side);
  if (!tex) return nullptr;
  Canvas& canvas = display_->canvas();
  const Texture* previous = canvas.target();
  canvas.setTarget(tex.get());
  canvas.clear({0, 0, 0, 0});
  std::vector<Vec2> outline;
  appendCircle(outline, Vec2(float(side) * 0.5f), r);
  PaperStyle flat = style;
  flat.shadowOffset = 0;
  drawPaperShape(canvas, outline, flat);
  canvas.setTarget(previous);
  return stamps_.emplace(key, std::move(tex)).first->second.get();
}

const Texture* StampCache::shadow(float radius, float opacity) {
  if (!(radius >= 0.5f && radius <= kMaxRadius)) return nullptr;
  const Color shade = paperShadowColor(opacity);
  // Keyed apart from every disc: an outline colour no disc has (its width is zero).
  const Key key{quarters(radius), pack(shade), 0, -1, 0};
  if (auto it = stamps_.find(key); it != stamps_.end()) return it->second.get();
  const float r = float(key.radius) / 4;
  const int side = sideFor(r);
  if (pixels_ + std::size_t(side) * side > kMaxPixels) clear();
  pixels_ += std::size_t(side) * side;
  Image pixels(side, side);
  const float c = float(side) * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (glm::length(Vec2(float(x) + 0.5f - c, float(y) + 0.5f - c)) <= r) pixels.setPixel(x, y, shade);
  std::unique_ptr<Texture> tex = display_->createTexture(pixels);
  if (!tex) return nullptr;
  return stamps_.emplace(key, std::move(tex)).first->second.get();
}

bool StampCache::drawDisc(const Vec2& centre, float radius, const PaperStyle& style) {
  const Texture* tex = disc(radius, style);
  if (!tex) return false;
  const Texture* shadow = nullptr;
  if (style.shadowOffset > 0) {
    const std::uint64_t before = generation_;
    shadow = this->shadow(radius, style.fill.a);
    if (generation_ != before) tex = disc(radius, style);  // making the shadow started the cache afresh
    if (!tex) return false;
  }
  Canvas& canvas = display_->canvas();
  const float side = float(tex->width());
  auto quad = [&](const Vec2& at) {
    // Whole pixels, so the software renderer copies the stamp one to one.
    const Vec2 tl(std::round(at.x - side * 0.5f), std::round(at.y - side * 0.5f));
    return std::array<Vec2, 4>{tl, tl + Vec2(side, 0), tl + Vec2(side), tl + Vec2(0, side)};
  };
  if (shadow) canvas.image(*shadow, quad(centre + Vec2(style.shadowOffset * 0.6f, style.shadowOffset)));
  canvas.image(*tex, quad(centre));
  return true;
}

}  // namespace dw
