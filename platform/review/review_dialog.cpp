#include "platform/review/review_dialog.h"

#include <algorithm>

namespace dw::platform {

ReviewDialog::ReviewDialog(ScreenOverlays& overlays) : overlays_(overlays) { overlays_.add(*this, OverlayDepth::Dialog); }

ReviewDialog::~ReviewDialog() { overlays_.remove(*this); }

ScreenRect ReviewDialog::panelOn(const Vec2& screen) {
  const Vec2 size{0.84f * screen.x, 0.32f * screen.y};
  return {(screen - size) * 0.5f, size};
}

std::array<ScreenRect, 5> ReviewDialog::starsOn(const Vec2& screen) {
  const ScreenRect p = panelOn(screen);
  const float side = std::min(p.size.x / 7, 0.2f * p.size.y);
  const float gap = (p.size.x - 5 * side) / 6;
  std::array<ScreenRect, 5> out;
  for (int i = 0; i < 5; ++i)
    out[i] = {{p.origin.x + gap + i * (side + gap), p.origin.y + 0.45f * p.size.y}, {side, side}};
  return out;
}

ScreenRect ReviewDialog::notNowOn(const Vec2& screen) {
  const ScreenRect p = panelOn(screen);
  const Vec2 size{0.3f * p.size.x, 0.14f * p.size.y};
  return {p.origin + p.size - size - Vec2(0.04f * p.size.x, 0.06f * p.size.y), size};
}

void ReviewDialog::press(const Vec2& pixel, const Vec2& screen) {
  if (!shown_) return;
  const auto s = starsOn(screen);
  for (int i = 0; i < 5; ++i)
    if (s[i].contains(pixel)) return close(i + 1);
  if (notNowOn(screen).contains(pixel)) close(std::nullopt);
}

void ReviewDialog::close(std::optional<int> stars) {
  if (!shown_) return;
  shown_ = false;
  if (onClosed) onClosed(stars);
}

void ReviewDialog::draw(OverlayCanvas& canvas, const Vec2& screen) const {
  canvas.fillRect({{0, 0}, screen}, Color{0, 0, 0, 0.45f});
  const ScreenRect p = panelOn(screen);
  canvas.fillRect(p, Color{1, 1, 1, 1});
  const float row = 0.14f * p.size.y;
  canvas.drawText(title, {{p.origin.x, p.origin.y + 0.08f * p.size.y}, {p.size.x, row}}, 0.6f * row,
                  Color{0.1f, 0.1f, 0.1f, 1});
  canvas.drawText(prompt, {{p.origin.x, p.origin.y + 0.25f * p.size.y}, {p.size.x, row}}, 0.4f * row,
                  Color{0.35f, 0.35f, 0.35f, 1});
  for (const ScreenRect& star : starsOn(screen)) {
    canvas.fillRect(star, Color{0.96f, 0.78f, 0.2f, 1});
    canvas.drawText("*", star, 0.8f * star.size.y, Color{1, 1, 1, 1});
  }
  const ScreenRect later = notNowOn(screen);
  canvas.drawText("Not now", later, 0.5f * later.size.y, Color{0.1f, 0.45f, 0.8f, 1});
}

}  // namespace dw::platform
