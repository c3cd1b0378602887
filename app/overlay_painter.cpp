/*
 * Draws the overlays' rectangles, stars and single lines of text onto the canvas last given to
 * setCanvas; until one is given, each draw call does nothing. Text goes through label, which
 * renders a string at a pixel height once and keeps the texture, so drawing the same line again
 * only places a finished image.
 */
#include "app/overlay_painter.h"

#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/ui/fonts.h"
#include "engine/ui/interface.h"

namespace dw {

namespace {
// The game's display face, so the stand-ins read as part of the game.
constexpr const char* fontName = "Comfortaa-Bold";
}  // namespace

OverlayPainter::~OverlayPainter() = default;

void OverlayPainter::fillRect(const platform::ScreenRect& rect, const Color& color) {
  if (canvas_) canvas_->fillRect(rect.origin, rect.origin + rect.size, color);
}

void OverlayPainter::drawText(std::string_view text, const platform::ScreenRect& box, float pixelHeight,
                              const Color& color) {
  if (!canvas_ || text.empty()) return;
  const Texture* t = label(text, std::max(1, static_cast<int>(std::lround(pixelHeight))));
  // A line wider than its box, less a little room either side, is drawn smaller.
  const float room = box.size.x - 0.5f * pixelHeight;
  // The width is taken as growing in step with the height. With a box 220 wide and a height of 40,
  // room is 200; a texture 300 wide is then made again at floor(40 * 200 / 300) = 26. A box with
  // no room keeps the first size.
  if (t && t->width() > room && room > 0)
    t = label(text, std::max(1, static_cast<int>(std::floor(pixelHeight * room / static_cast<float>(t->width())))));
  if (!t) return;
  const Vec2 size(static_cast<float>(t->width()), static_cast<float>(t->height()));
  const Vec2 min = glm::round(box.centre() - size * 0.5f);
  const Vec2 max = min + size;
  canvas_->image(*t, {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}, color);
}

void OverlayPainter::fillRoundedRect(const platform::ScreenRect& rect, float radius, const Color& color) {
  if (canvas_) canvas_->roundedRect(rect.origin, rect.origin + rect.size, radius, color);
}

void OverlayPainter::fillStar(const Vec2& centre, float radius, const Color& color) {
  if (!canvas_) return;
  std::array<Vec2, 5> inner;
  for (int i = 0; i < 5; ++i) {
    const float outerAngle = glm::radians(-90.0f + 72.0f * float(i));
    const float innerAngle = outerAngle + glm::radians(36.0f);
    const Vec2 tip = centre + radius * Vec2(std::cos(outerAngle), std::sin(outerAngle));
    inner[std::size_t(i)] = centre + 0.45f * radius * Vec2(std::cos(innerAngle), std::sin(innerAngle));
    // This is the inner corner of the point before, so neighbouring points meet without a gap.
    const Vec2 before = centre + 0.45f * radius * Vec2(std::cos(outerAngle - glm::radians(36.0f)), std::sin(outerAngle - glm::radians(36.0f)));
    canvas_->triangle(tip, inner[std::size_t(i)], before, color);
  }
  // The five triangles leave a pentagon open in the middle, which the inner corners close.
  canvas_->convex(inner, color);
}

// The pointer holds only until a later call empties the set, so use it before asking for more
// labels.
const Texture* OverlayPainter::label(std::string_view text, int px) {
  auto key = std::make_pair(std::string(text), px);
  auto it = labels_.find(key);
  if (it == labels_.end()) {
    // Countdowns change every second: keep the set small rather than growing without end.
    if (labels_.size() > 64) labels_.clear();
    const Image pixels = interface_.fonts().render(fontName, px, text, 0, ui::LineAlign::Centre);
    std::unique_ptr<Texture> texture = pixels.width() > 0 ? display_.createTexture(pixels) : nullptr;
    // A null texture is kept too, so text that gives no pixels is not rendered again on each call.
    it = labels_.emplace(std::move(key), std::move(texture)).first;
  }
  return it->second.get();
}

}  // namespace dw
