/*
 * Keeps the list of banners, works out where their strips lie and draws a plain labelled strip for
 * those showing. The constructor adds the layer to the screen overlays and the destructor takes it
 * out. Hit tests and presses both go through bannerAt, and a press ends in onClicked with the
 * unit.
 */
#include "platform/ads/ad_banner.h"

#include <algorithm>

namespace dw::platform {

AdBanners::AdBanners(ScreenOverlays& overlays) : overlays_(overlays) { overlays_.add(*this, OverlayDepth::Banner); }

AdBanners::~AdBanners() { overlays_.remove(*this); }

AdBanners::Banner& AdBanners::create(const std::string& unit, BannerPosition position) {
  Banner* b = find(unit);
  // Growing the vector can move the banners, so a Banner reference or pointer kept from earlier
  // may dangle once a new unit is created; find it again by unit.
  if (!b) b = &banners_.emplace_back(Banner{unit, position});
  b->position = position;
  return *b;
}

AdBanners::Banner* AdBanners::find(const std::string& unit) {
  auto it = std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.unit == unit; });
  return it == banners_.end() ? nullptr : &*it;
}

const AdBanners::Banner* AdBanners::find(const std::string& unit) const {
  return const_cast<AdBanners*>(this)->find(unit);
}

std::optional<ScreenRect> AdBanners::rectOf(const std::string& unit) const {
  const Banner* b = find(unit);
  if (!b || !b->showing()) return std::nullopt;
  return stripAt(b->position, overlays_.screenSize());
}

ScreenRect AdBanners::stripAt(BannerPosition position, const Vec2& screen) {
  // On a 1080 by 1920 screen the strip is 150 tall, and at the bottom its top is 1920 - 150 =
  // 1770.
  const float height = screen.x * 50.0f / 360.0f;
  const float top = position == BannerPosition::BottomCentre ? screen.y - height : 0.0f;
  return {{0, top}, {screen.x, height}};
}

bool AdBanners::onScreen() const {
  return std::any_of(banners_.begin(), banners_.end(), [](const Banner& b) { return b.showing(); });
}

const AdBanners::Banner* AdBanners::bannerAt(const Vec2& pixel, const Vec2& screen) const {
  // Searched backwards because draw paints in list order: where strips overlap, the one created
  // last takes the press.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (it->showing() && stripAt(it->position, screen).contains(pixel)) return &*it;
  return nullptr;
}

bool AdBanners::hit(const Vec2& pixel, const Vec2& screen) const { return bannerAt(pixel, screen) != nullptr; }

void AdBanners::press(const Vec2& pixel, const Vec2& screen) {
  if (const Banner* b = bannerAt(pixel, screen); b && onClicked) onClicked(b->unit);
}

void AdBanners::draw(OverlayCanvas& canvas, const Vec2& screen) const {
  for (const Banner& b : banners_) {
    if (!b.showing()) continue;
    const ScreenRect strip = stripAt(b.position, screen);
    canvas.fillRect(strip, Color{0.93f, 0.93f, 0.90f, 1});
    canvas.drawText("Advertisement", strip, 0.4f * strip.size.y, Color{0.2f, 0.2f, 0.2f, 1});
  }
}

}  // namespace dw::platform
