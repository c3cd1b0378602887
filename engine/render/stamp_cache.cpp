#include "engine/render/stamp_cache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/detail/sdl_device.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/opaque_bands.h"
#include "engine/render/polygon.h"
#include "engine/render/texture.h"

namespace dw {

// Contents: keys and budgets; discs and their shadows; pieces (their boxes, painted afresh, still pieces'
// own stamps); the end of a frame.

namespace {

// About 16 MB of stamps at most; a camera zooming through many sizes would otherwise pile them up.
constexpr std::size_t maxPixels = std::size_t(4) << 20;

std::uint32_t pack(const Color& c) {
  auto b = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

int quarters(float v) { return int(std::lround(v * 4)); }

// About 16 MB of still pieces at most; past that, new ones are painted afresh each frame.
constexpr std::size_t maxPiecePixels = std::size_t(4) << 20;

std::size_t mix(std::size_t h, std::uint32_t v) { return (h ^ v) * 0x100000001B3ull; }
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::size_t pieceHash(std::span<const Vec2> outline, const PaperStyle& style, const Vec2& size) {
  std::size_t h = 0xcbf29ce484222325ull;
  for (const Vec2& p : outline) h = mix(mix(h, bits(p.x)), bits(p.y));
  for (float v : {style.fill.r, style.fill.g, style.fill.b, style.fill.a, style.outline.r, style.outline.g,
                  style.outline.b, style.outline.a, style.outlineWidth, style.bevel, style.shadowOffset, size.x, size.y})
    h = mix(h, bits(v));
  return h;
}

bool sameStyle(const PaperStyle& a, const PaperStyle& b) {
  return a.fill == b.fill && a.outline == b.outline && a.outlineWidth == b.outlineWidth && a.bevel == b.bevel &&
         a.shadowOffset == b.shadowOffset;
}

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
  pieces_.clear();
  pixels_ = 0;
  piecePixels_ = 0;
  ++generation_;
}

const Texture* StampCache::disc(float radius, const PaperStyle& style) {
  if (!(radius >= 0.5f && radius <= maxRadius)) return nullptr;
  // A see-through piece drawn onto a clear texture would come out darker when copied: draw those directly.
  if (style.fill.a < 1 || (style.outlineWidth > 0 && style.outline.a < 1)) return nullptr;
  const Key key{quarters(radius), pack(style.fill), pack(style.outline), quarters(style.outlineWidth),
                quarters(style.bevel)};
  if (auto it = stamps_.find(key); it != stamps_.end()) return it->second.get();
  const float r = float(key.radius) / 4;
  const int side = sideFor(r);
  if (pixels_ + std::size_t(side) * side > maxPixels) clear();  // sizes seen long ago are unlikely to come back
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
  if (!(radius >= 0.5f && radius <= maxRadius)) return nullptr;
  const Color shade = paperShadowColor(opacity);
  // Keyed apart from every disc: an outline colour no disc has (its width is zero).
  const Key key{quarters(radius), pack(shade), 0, -1, 0};
  if (auto it = stamps_.find(key); it != stamps_.end()) return it->second.get();
  const float r = float(key.radius) / 4;
  const int side = sideFor(r);
  if (pixels_ + std::size_t(side) * side > maxPixels) clear();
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

bool StampCache::Piece::same(std::span<const Vec2> o, const PaperStyle& s, const Vec2& size) const {
  return size == targetSize && sameStyle(s, style) && std::equal(o.begin(), o.end(), outline.begin(), outline.end());
}

std::size_t StampCache::Piece::pixels() const {
  auto of = [](const std::unique_ptr<Texture>& t) { return t ? std::size_t(t->width()) * t->height() : 0; };
  return of(texture) + of(middle);
}

namespace {

/// Whole pixels of the target, top left and bottom right, that a piece and its shadow can touch.
bool pieceBox(std::span<const Vec2> outline, const PaperStyle& style, const Vec2& targetSize, Vec2& lo, Vec2& hi) {
  const Vec2 shadow(style.shadowOffset * 0.6f, style.shadowOffset);
  lo = Vec2(INFINITY);
  hi = Vec2(-INFINITY);
  for (const Vec2& p : outline) {
    lo = glm::min(lo, glm::min(p, p + shadow));
    hi = glm::max(hi, glm::max(p, p + shadow));
  }
  // Only the part on the target: what lies beyond it would never be copied.
  lo = glm::max(glm::floor(lo), Vec2(0));
  hi = glm::min(glm::ceil(hi) + 1.0f, targetSize);
  return hi.x > lo.x && hi.y > lo.y;
}

/// Paints a piece into `px` sized to its box from `lo` to `hi`. Moved by whole pixels, the outline
/// covers the same pixels there as on the target.
void paintPiece(PaperPixels& px, std::span<const Vec2> outline, const PaperStyle& style, const Vec2& lo, const Vec2& hi,
                std::vector<Vec2>& scratch) {
  scratch.assign(outline.begin(), outline.end());
  for (Vec2& p : scratch) p -= lo;
  px.reset(int(hi.x - lo.x), int(hi.y - lo.y));
  paintPaperShape(px, scratch, style);
}

/// The uniform middle of a painted piece (PaperPixels::uniformMiddle); empty when its middle pixel is clear
/// or opaque.
Vec4 seeThroughMiddle(const PaperPixels& px) {
  const std::uint32_t v = px.argb[std::size_t(px.height / 2) * px.width + px.width / 2];
  if ((v >> 24) == 0 || (v >> 24) == 255) return {0, 0, 0, 0};
  return px.uniformMiddle();
}

/// Copies the part (x0, y0)-(x1, y1) of `from` to the same place offset by `at`.
void copyPart(Canvas& canvas, const Texture& from, const Vec2& at, const Vec4& box, const Color& tint = {}) {
  if (box.z <= box.x || box.w <= box.y) return;
  const Vec2 a = at + Vec2(box.x, box.y), b = at + Vec2(box.z, box.w);
  const Vec2 side = from.size();
  canvas.image(from, {a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}, tint,
               {box.x / side.x, box.y / side.y, box.z / side.x, box.w / side.y});
}

}  // namespace

bool StampCache::drawPiece(std::span<const Vec2> outline, const PaperStyle& style) {
  Canvas& canvas = display_->canvas();
  if (outline.size() < 3 || !canvas.software()) return false;
  const Vec2 size = canvas.size();
  const std::size_t key = pieceHash(outline, style, size);
  auto it = pieces_.find(key);
  if (it == pieces_.end() || !it->second.same(outline, style, size)) {
    if (it != pieces_.end()) piecePixels_ -= it->second.pixels();
    Piece& p = pieces_[key];
    p = Piece{};
    p.outline.assign(outline.begin(), outline.end());
    p.style = style;
    p.targetSize = size;
    p.firstFrame = p.lastFrame = frame_;
    return drawPainted(outline, style);
  }
  Piece& p = it->second;
  p.lastFrame = frame_;
  if (!p.texture && (p.firstFrame == frame_ || !makePieceStamp(p))) return drawPainted(outline, style);
  const Texture& t = *p.texture;
  const Vec2 side = t.size();
  if (!p.middle) {
    copyBanded(canvas, t, p.at, t.width(), t.height(), p.bands);
    return true;
  }
  const Vec4 m = p.middleBox;
  copyPart(canvas, t, p.at, {0, 0, side.x, m.y});
  copyPart(canvas, t, p.at, {0, m.w, side.x, side.y});
  copyPart(canvas, t, p.at, {0, m.y, m.x, m.w});
  copyPart(canvas, t, p.at, {m.z, m.y, side.x, m.w});
  canvas.image(*p.middle, {p.at + Vec2(m.x, m.y), p.at + Vec2(m.z, m.y), p.at + Vec2(m.z, m.w), p.at + Vec2(m.x, m.w)},
               {1, 1, 1, p.middleOpacity});
  return true;
}

bool StampCache::drawPainted(std::span<const Vec2> outline, const PaperStyle& style) {
  Canvas& canvas = display_->canvas();
  Vec2 lo, hi;
  if (!pieceBox(outline, style, canvas.size(), lo, hi)) return true;  // wholly off the target
  if ((hi.x - lo.x) * (hi.y - lo.y) > float(maxPainted)) return false;
  paintPiece(painted_, outline, style, lo, hi, points_);
  const int w = painted_.width, h = painted_.height;
  if (!scratch_ || scratch_->width() < w || scratch_->height() < h) {
    canvas.flush();
    // Rounded up, so a piece that grows a little does not make a new texture each frame.
    const int sw = (std::max(w, scratch_ ? scratch_->width() : 0) + 63) & ~63;
    const int sh = (std::max(h, scratch_ ? scratch_->height() : 0) + 63) & ~63;
    scratch_ = display_->createTarget(sw, sh);
    if (!scratch_) return false;
  }
  // SDL finishes the copies already queued from the scratch texture before it takes new pixels.
  canvas.flush();
  const SDL_Rect rect{0, 0, w, h};
  if (SDL_UpdateTexture(scratch_->handle().texture.get(), &rect, painted_.argb.data(), w * 4) != 0) return false;
  // One blended copy: for pixels painted afresh, finding their opaque runs costs what it would save.
  copyPart(canvas, *scratch_, lo, {0, 0, float(w), float(h)});
  return true;
}

bool StampCache::makePieceStamp(Piece& piece) {
  Vec2 lo, hi;
  if (!pieceBox(piece.outline, piece.style, piece.targetSize, lo, hi)) return false;
  const std::size_t area = std::size_t(hi.x - lo.x) * std::size_t(hi.y - lo.y);
  if (piecePixels_ + area > maxPiecePixels) return false;
  paintPiece(painted_, piece.outline, piece.style, lo, hi, points_);
  const int w = painted_.width, h = painted_.height;
  std::unique_ptr<Texture> tex = display_->createTarget(w, h);
  if (!tex || SDL_UpdateTexture(tex->handle().texture.get(), nullptr, painted_.argb.data(), w * 4) != 0) return false;
  // Worth it only for a sizeable middle: every part is a copy of its own.
  const Vec4 middle = seeThroughMiddle(painted_);
  const float middleArea = (middle.z - middle.x) * (middle.w - middle.y);
  if (middleArea >= 1024 && middleArea * 2 >= float(area)) {
    const std::uint32_t v = painted_.argb[std::size_t(middle.y) * w + std::size_t(middle.x)];
    const Color colour{float(v >> 16 & 255) / 255, float(v >> 8 & 255) / 255, float(v & 255) / 255, 1};
    piece.middle = display_->createFlat(int(middle.z - middle.x), int(middle.w - middle.y), colour);
    piece.middleBox = middle;
    piece.middleOpacity = float(v >> 24) / 255;
  } else {
    findOpaqueBands(painted_.argb.data(), w, h, w, piece.bands);
  }
  piece.texture = std::move(tex);
  piece.at = lo;
  piecePixels_ += piece.pixels();
  return true;
}

void StampCache::endFrame() {
  std::erase_if(pieces_, [this](const auto& entry) {
    const Piece& p = entry.second;
    if (p.lastFrame == frame_) return false;
    piecePixels_ -= p.pixels();
    return true;
  });
  ++frame_;
}

}  // namespace dw
