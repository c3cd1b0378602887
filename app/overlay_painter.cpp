#include "app/overlay_painter.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/fonts.h"
#include "engine/ui/interface.h"

namespace dw {

OverlayPainter::~OverlayPainter() = default;

void OverlayPainter::fillRect(const platform::ScreenRect& rect, const Color& color) {
  if (canvas_) canvas_->fillRect(rect.origin, rect.origin + rect.size, color);
}

void OverlayPainter::drawText(std::string_view text, const platform::ScreenRect& box, float pixelHeight,
                              const Color& color) {
  if (!canvas_ || text.empty()) return;
  const int px = std::max(1, static_cast<int>(std::lround(pixelHeight)));
  auto key = std::make_pair(std::string(text), px);
  auto it = labels_.find(key);
  if (it == labels_.end()) {
    // Countdowns change every second: keep the set small rather than growing without end.
    if (labels_.size() > 64) labels_.clear();
    const Image pixels = interface_.fonts().render("DejaVuSans-Bold", px, text, 0, ui::detail::LineAlign::Centre);
    std::unique_ptr<Texture> texture = pixels.width() > 0 ? display_.createTexture(pixels) : nullptr;
    it = labels_.emplace(std::move(key), std::move(texture)).first;
  }
  const Texture* t = it->second.get();
  if (!t) return;
  const Vec2 size(static_cast<float>(t->width()), static_cast<float>(t->height()));
  const Vec2 min = box.centre() - size * 0.5f;
  const Vec2 max = min + size;
  canvas_->image(*t, {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}, color);
}

}  // namespace dw
