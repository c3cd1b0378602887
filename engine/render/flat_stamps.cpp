#include "engine/render/flat_stamps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/detail/sdl_device.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"

namespace dw {

namespace {

// About 16 MB of stamps at most: past that, new shapes are drawn directly each frame.
constexpr std::size_t maxPixels = std::size_t(4) << 20;
// Pixels of new stamps painted in one frame at most (besides the first): cards that all come to rest
// together get their stamps over a few frames instead of in one long one.
constexpr std::size_t paintedPerFrame = std::size_t(300) << 10;
// Flat textures of different colours kept at once; a fade through many colours starts them afresh.
constexpr std::size_t maxFlats = 8;

std::size_t mix(std::size_t h, std::uint32_t v) { return (h ^ v) * 0x100000001B3ull; }
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::size_t hashOf(std::span<const FlatLayer> layers, const Vec2& size) {
  std::size_t h = mix(mix(0xcbf29ce484222325ull, bits(size.x)), bits(size.y));
  for (const FlatLayer& l : layers) {
    for (const Vec2& p : l.outer) h = mix(mix(h, bits(p.x)), bits(p.y));
    h = mix(h, 0x5bd1e995u);  // where the outline ends and the hole begins
    for (const Vec2& p : l.hole) h = mix(mix(h, bits(p.x)), bits(p.y));
    for (float v : {l.color.r, l.color.g, l.color.b, l.color.a}) h = mix(h, bits(v));
  }
  return h;
}

bool sameLayers(std::span<const FlatLayer> a, std::span<const FlatLayer> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FlatLayer& x, const FlatLayer& y) {
    return x.color == y.color && x.outer == y.outer && x.hole == y.hole;
  });
}

std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// Copies the part (x0, y0)-(x1, y1) of `from` to the same place offset by `at`.
void copyPart(Canvas& canvas, const Texture& from, const Vec2& at, const Vec4& box) {
  if (box.z <= box.x || box.w <= box.y) return;
  const Vec2 a = at + Vec2(box.x, box.y), b = at + Vec2(box.z, box.w);
  const Vec2 side = from.size();
  canvas.image(from, {a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}, {},
               {box.x / side.x, box.y / side.y, box.z / side.x, box.w / side.y});
}

}  // namespace

std::size_t FlatStamps::Stamp::pixels() const { return texture ? std::size_t(texture->width()) * texture->height() : 0; }

FlatStamps::FlatStamps(Display& display) : display_(&display) {}

FlatStamps::~FlatStamps() = default;

void FlatStamps::clear() {
  display_->canvas().flush();  // copies waiting to be drawn may still point at the stamps
  stamps_.clear();
  flats_.clear();
  pixels_ = 0;
}

bool FlatStamps::draw(std::span<const FlatLayer> layers) {
  Canvas& canvas = display_->canvas();
  if (layers.empty() || !canvas.software()) return false;
  const Vec2 size = canvas.size();
  const std::size_t key = hashOf(layers, size);
  auto it = stamps_.find(key);
  if (it == stamps_.end() || it->second.targetSize != size || !sameLayers(it->second.layers, layers)) {
    if (it != stamps_.end()) pixels_ -= it->second.pixels();
    Stamp& s = stamps_[key];
    s = Stamp{};
    s.layers.assign(layers.begin(), layers.end());
    s.targetSize = size;
    s.lastFrame = frame_;
    return false;
  }
  Stamp& s = it->second;
  const bool seenBefore = s.lastFrame < frame_;
  s.lastFrame = frame_;
  if (!s.texture && (!seenBefore || !makeStamp(s))) return false;
  const Texture& t = *s.texture;
  const Vec2 side = t.size();
  const Vec4 m = s.middleBox;
  if (m.z <= m.x || m.w <= m.y) {
    copyPart(canvas, t, s.at, {0, 0, side.x, side.y});
    return true;
  }
  copyPart(canvas, t, s.at, {0, 0, side.x, m.y});
  copyPart(canvas, t, s.at, {0, m.w, side.x, side.y});
  copyPart(canvas, t, s.at, {0, m.y, m.x, m.w});
  copyPart(canvas, t, s.at, {m.z, m.y, side.x, m.w});
  const Vec2 lo = s.at + Vec2(m.x, m.y), hi = s.at + Vec2(m.z, m.w);
  if (s.middle.a >= 1) canvas.fillRect(lo, hi, s.middle);
  else if (s.middle.a > 0) copyFlat(s.middle, lo, int(m.z - m.x), int(m.w - m.y));
  return true;
}

bool FlatStamps::makeStamp(Stamp& stamp) {
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const FlatLayer& l : stamp.layers)
    for (const Vec2& p : l.outer) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  // Only the part on the target, in whole pixels: moved by whole pixels, an outline covers the same
  // pixels in the stamp as on the target.
  lo = glm::max(glm::floor(lo), Vec2(0));
  hi = glm::min(glm::ceil(hi) + 1.0f, stamp.targetSize);
  if (!(hi.x > lo.x && hi.y > lo.y)) return false;
  const int w = int(hi.x - lo.x), h = int(hi.y - lo.y);
  const std::size_t area = std::size_t(w) * std::size_t(h);
  if (pixels_ + area > maxPixels) return false;
  if (paintedThisFrame_ > 0 && paintedThisFrame_ + area > paintedPerFrame) return false;
  paintedThisFrame_ += area;
  painted_.reset(w, h);
  std::vector<Vec2> outer, hole;
  for (const FlatLayer& l : stamp.layers) {
    outer = l.outer;
    hole = l.hole;
    for (Vec2& p : outer) p -= lo;
    for (Vec2& p : hole) p -= lo;
    paintFlat(painted_, outer, hole, l.color);
  }
  std::unique_ptr<Texture> tex = display_->createTarget(w, h);
  if (!tex || SDL_UpdateTexture(tex->handle().texture.get(), nullptr, painted_.argb.data(), w * 4) != 0) return false;
  // A middle of one colour is worth drawing apart only when sizeable: every part is a copy of its own.
  const Vec4 m = painted_.uniformMiddle();
  const float middleArea = (m.z - m.x) * (m.w - m.y);
  if (middleArea >= 1024 && middleArea * 4 >= float(area)) {
    const std::uint32_t v = painted_.argb[std::size_t(m.y) * w + std::size_t(m.x)];
    stamp.middleBox = m;
    stamp.middle = {float(v >> 16 & 255) / 255, float(v >> 8 & 255) / 255, float(v & 255) / 255, float(v >> 24) / 255};
  }
  stamp.texture = std::move(tex);
  stamp.at = lo;
  pixels_ += stamp.pixels();
  return true;
}

bool FlatStamps::fillRect(const Vec2& min, const Vec2& max, const Color& color) {
  Canvas& canvas = display_->canvas();
  if (!canvas.software() || color.a >= 1) return false;
  if (toByte(color.a) == 0) return true;
  const Vec2 size = canvas.size();
  // The pixels whose centres lie inside, as the canvas's rows take them.
  const int x0 = std::max(0, int(std::ceil(min.x - 0.5f))), x1 = std::min(int(size.x), int(std::ceil(max.x - 0.5f)));
  const int y0 = std::max(0, int(std::ceil(min.y - 0.5f))), y1 = std::min(int(size.y), int(std::ceil(max.y - 0.5f)));
  if (x1 > x0 && y1 > y0) copyFlat(color, Vec2(float(x0), float(y0)), x1 - x0, y1 - y0);
  return true;
}

const Texture* FlatStamps::flat(const Color& rgb, int w, int h) {
  const std::uint32_t key = std::uint32_t(toByte(rgb.r)) << 16 | std::uint32_t(toByte(rgb.g)) << 8 | toByte(rgb.b);
  auto it = flats_.find(key);
  if (it != flats_.end() && it->second->width() >= w && it->second->height() >= h) return it->second.get();
  if (it == flats_.end() && flats_.size() >= maxFlats) {
    display_->canvas().flush();
    flats_.clear();
  }
  display_->canvas().flush();  // the smaller one may still be waiting in a batch
  std::unique_ptr<Texture>& t = flats_[key];
  // Rounded up, so a fill that grows a little does not make a new texture each frame.
  const int fw = (std::max(w, t ? t->width() : 0) + 63) & ~63, fh = (std::max(h, t ? t->height() : 0) + 63) & ~63;
  const Color colour{float((key >> 16) & 255) / 255, float((key >> 8) & 255) / 255, float(key & 255) / 255, 1};
  t = display_->createFlat(fw, fh, colour);
  if (!t) {
    flats_.erase(key);
    return nullptr;
  }
  return t.get();
}

void FlatStamps::prepareFill(const Color& color, int w, int h) {
  if (display_->canvas().software() && color.a < 1) flat(color, w, h);
}

void FlatStamps::copyFlat(const Color& color, const Vec2& at, int w, int h) {
  Canvas& canvas = display_->canvas();
  const Texture* t = flat(color, w, h);
  if (!t) {
    canvas.fillRect(at, at + Vec2(float(w), float(h)), color);
    return;
  }
  const Vec2 side = t->size(), b = at + Vec2(float(w), float(h));
  canvas.image(*t, {at, Vec2(b.x, at.y), b, Vec2(at.x, b.y)}, {1, 1, 1, color.a},
               {0, 0, float(w) / side.x, float(h) / side.y});
}

void FlatStamps::endFrame() {
  std::erase_if(stamps_, [this](const auto& entry) {
    const Stamp& s = entry.second;
    if (s.lastFrame == frame_) return false;
    pixels_ -= s.pixels();
    return true;
  });
  ++frame_;
  paintedThisFrame_ = 0;
}

}  // namespace dw
