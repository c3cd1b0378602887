/*
 * Keeps at most one full-screen ad, timed on the real clock, and paints it over the game. begin
 * stamps the start; countdown, close button and automatic end are all worked out from the time
 * elapsed since then. A press on the close button and the frame tick both lead to end, which
 * empties the slot and then calls onClosed.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/routine_scheduler.h"

namespace dw::platform {
namespace {

// Slack that lets a frame landing a rounding error short of a limit count as having reached it.
constexpr double tolerance = RoutineScheduler::timeTolerance;

// Whole seconds left, as a countdown shows them: 3 from 3.0 down to just above 2.0.
int secondsLeft(double total, double elapsed) {
  // With 3 s in total and 0.5 s elapsed, ceil(2.5) gives 3; past the end, max holds the count at
  // 0.
  return std::max(0, static_cast<int>(std::ceil(total - elapsed - tolerance)));
}

}  // namespace

std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

AdOverlay::AdOverlay(const Clock& clock, const AdNetworkSettings& settings, ScreenOverlays& overlays)
    : clock_(clock), settings_(settings), overlays_(overlays) {
  overlays_.add(*this, OverlayDepth::FullScreenAd);
}

AdOverlay::~AdOverlay() { overlays_.remove(*this); }

void AdOverlay::begin(AdFormat format, std::string unit) { ad_ = OnScreen{format, std::move(unit), clock_.realTime()}; }

const std::string& AdOverlay::unit() const {
  static const std::string none;
  return ad_ ? ad_->unit : none;
}

double AdOverlay::elapsed() const { return ad_ ? clock_.realTime() - ad_->since : 0; }

void AdOverlay::tick() {
  if (!ad_) return;
  if (ad_->format == AdFormat::Rewarded) {
    if (elapsed() + tolerance >= settings_.rewardedSeconds) end(AdCloseReason::WatchedToEnd);
  } else if (settings_.interstitialAutoCloseSeconds > 0 &&
             elapsed() + tolerance >= std::max(settings_.interstitialAutoCloseSeconds,
                                                 settings_.interstitialCloseAfterSeconds)) {
    // The later of the two settings rules: auto-close at 1 with a close button due at 3 ends the
    // ad at 3.
    end(AdCloseReason::AutoClosed);
  }
}

bool AdOverlay::closeable() const {
  if (!ad_) return false;
  // A rewarded video can be left at any time; it then pays nothing.
  return ad_->format == AdFormat::Rewarded || elapsed() + tolerance >= settings_.interstitialCloseAfterSeconds;
}

std::string AdOverlay::countdownText() const {
  if (!ad_) return {};
  // Held at 1 or more, so a video still on screen never promises its reward in 0 seconds.
  if (ad_->format == AdFormat::Rewarded)
    return "Reward in " + std::to_string(std::max(1, secondsLeft(settings_.rewardedSeconds, elapsed())));
  if (closeable()) return {};
  return "Close in " + std::to_string(secondsLeft(settings_.interstitialCloseAfterSeconds, elapsed()));
}

std::optional<ScreenRect> AdOverlay::closeButton() const { return closeButtonOn(overlays_.screenSize()); }

// press and draw share this rectangle, so the painted button is the one that responds. A 1000 by
// 2000 screen gives a 110-pixel square at x 860, y 30.
std::optional<ScreenRect> AdOverlay::closeButtonOn(const Vec2& screen) const {
  if (!closeable()) return std::nullopt;
  // Top right, a thumb's width, as phones place it.
  const float unit = std::min(screen.x, screen.y);
  const float side = 0.11f * unit, margin = 0.03f * unit;
  return ScreenRect{{screen.x - margin - side, margin}, {side, side}};
}

void AdOverlay::press(const Vec2& pixel, const Vec2& screen) {
  if (!ad_) return;
  if (auto close = closeButtonOn(screen); close && close->contains(pixel)) {
    end(AdCloseReason::Closed);
    return;
  }
  if (onClicked) onClicked(ad_->format, ad_->unit);
}

void AdOverlay::end(AdCloseReason reason) {
  // Moved out and cleared before the callback, so a handler may call begin at once without its new
  // ad being wiped, and the unit it receives outlives the reset.
  const OnScreen was = std::move(*ad_);
  ad_.reset();
  if (onClosed) onClosed(was.format, was.unit, reason);
}

void AdOverlay::draw(OverlayCanvas& canvas, const Vec2& screen) const {
  // Opaque, so nothing of the game shows through; a card in the game's palette stands for the ad.
  canvas.fillRect({{0, 0}, screen}, Color{0.227f, 0.227f, 0.29f, 1});
  const float h = screen.y;
  const ScreenRect card{{0.1f * screen.x, 0.34f * h}, {0.8f * screen.x, 0.26f * h}};
  canvas.fillRoundedRect(card, 0.08f * card.size.y, Color{1, 1, 1, 1});
  const Color ink{0.227f, 0.227f, 0.29f, 1};
  canvas.drawText(title, {{card.origin.x, card.origin.y + 0.12f * card.size.y}, {card.size.x, 0.3f * card.size.y}},
                  0.05f * h, ink);
  // An interstitial's text is empty once it can be closed, so the pill gives way to the button; a
  // rewarded video shows both.
  if (const std::string text = countdownText(); !text.empty()) {
    const ScreenRect pill{{card.centre().x - 0.22f * screen.x, card.origin.y + 0.58f * card.size.y},
                          {0.44f * screen.x, 0.24f * card.size.y}};
    canvas.fillRoundedRect(pill, 0.5f * pill.size.y, Color{1.0f, 0.541f, 0.357f, 1});
    canvas.drawText(text, pill, 0.5f * pill.size.y, Color{1, 1, 1, 1});
  }
  if (auto close = closeButtonOn(screen)) {
    canvas.fillRoundedRect(*close, 0.5f * close->size.y, Color{1, 1, 1, 0.92f});
    canvas.drawText("X", *close, 0.5f * close->size.y, ink);
  }
}

}  // namespace dw::platform
