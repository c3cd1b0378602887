/*
 * Shows a modal card with five stars and a "Not now" button, and turns a press into an answer.
 * Drawing, hit testing and the public rectangles share the same three layout functions of the
 * screen size, so the buttons are pressed where they are drawn. Presses and dismiss() both end in
 * close(), which reports through onClosed.
 */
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
  // On a 1080 by 2400 screen the panel is 907.2 by 768, so a side is min(129.6, 153.6) = 129.6 and
  // the six gaps around the five stars are (907.2 - 648) / 6 = 43.2 each. The width limit of a
  // seventh keeps the gaps positive on narrow panels.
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
  // Measured back from the panel's far corner, with a margin of 4% of its width and 6% of its
  // height.
  return {p.origin + p.size - size - Vec2(0.04f * p.size.x, 0.06f * p.size.y), size};
}

void ReviewDialog::press(const Vec2& pixel, const Vec2& screen) {
  if (!shown_) return;
  const auto s = starsOn(screen);
  for (int i = 0; i < 5; ++i)
    if (s[i].contains(pixel)) return close(i + 1);
  // A press anywhere else leaves the dialog up.
  if (notNowOn(screen).contains(pixel)) close(std::nullopt);
}

void ReviewDialog::close(std::optional<int> stars) {
  if (!shown_) return;
  // Cleared before the handler runs, so a dismiss() from inside it does nothing and an open() from
  // inside it is not undone.
  shown_ = false;
  if (onClosed) onClosed(stars);
}

void ReviewDialog::draw(OverlayCanvas& canvas, const Vec2& screen) const {
  // The game's own look: its ink dimming the stage, a white card, stars in the clear screen's gold.
  canvas.fillRect({{0, 0}, screen}, Color{0.227f, 0.227f, 0.29f, 0.55f});
  const ScreenRect p = panelOn(screen);
  // The faint offset copy is drawn before the card, so only its uncovered edge shows as a shadow.
  canvas.fillRoundedRect({p.origin + Vec2(0.012f * p.size.x), p.size}, 0.08f * p.size.y, Color{0.1f, 0.08f, 0.05f, 0.18f});
  canvas.fillRoundedRect(p, 0.08f * p.size.y, Color{1, 1, 1, 1});
  const float row = 0.14f * p.size.y;
  const Color ink{0.227f, 0.227f, 0.29f, 1};
  canvas.drawText(title, {{p.origin.x, p.origin.y + 0.08f * p.size.y}, {p.size.x, row}}, 0.6f * row, ink);
  canvas.drawText(prompt, {{p.origin.x, p.origin.y + 0.25f * p.size.y}, {p.size.x, row}}, 0.4f * row,
                  Color{0.42f, 0.42f, 0.48f, 1});
  for (const ScreenRect& star : starsOn(screen)) {
    // The pale star must come first: the gold one covers all but a thin rim of it.
    canvas.fillStar(star.centre() + Vec2(0, 0.03f * star.size.y), 0.55f * star.size.y, Color{0.89f, 0.87f, 0.82f, 1});
    canvas.fillStar(star.centre(), 0.55f * star.size.y, Color{1.0f, 0.784f, 0.239f, 1});
  }
  const ScreenRect later = notNowOn(screen);
  canvas.fillRoundedRect(later, 0.5f * later.size.y, Color{0.89f, 0.87f, 0.82f, 1});
  canvas.drawText("Not now", later, 0.5f * later.size.y, ink);
}

}  // namespace dw::platform
