#pragma once
// The full-screen ad on screen: an "Advertisement" panel with its countdown and close button, drawn above
// the game, taking every press while it shows. Owned by AdNetwork, which decides what a close means.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_types.h"
#include "platform/overlay/screen_overlays.h"

namespace dw {
class Clock;
}

namespace dw::platform {

/// How a full-screen ad left the screen.
enum class AdCloseReason {
  Closed,         ///< the player pressed the close button
  WatchedToEnd,   ///< a rewarded video ran its time
  AutoClosed,     ///< the interstitialAutoCloseSeconds setting closed it
};

/// The full-screen ad layer (interstitial or rewarded video). Registered with the screen overlays for its
/// whole life.
class AdOverlay : public OverlayLayer {
 public:
  /// Reads times from `clock` (real time) and rules from `settings`; both outlive it.
  AdOverlay(const Clock& clock, const AdNetworkSettings& settings, ScreenOverlays& overlays);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  /// Called once when the ad leaves the screen (after it has left, so a new one may be shown).
  std::function<void(AdFormat, const std::string& unit, AdCloseReason)> onClosed;
  /// Called for a press on the ad itself (not its close button): the player opened the advertiser.
  std::function<void(AdFormat, const std::string& unit)> onClicked;

  /// Puts an ad of `format` and `unit` on screen from now (real time); nothing must be on screen.
  void begin(AdFormat format, std::string unit);
  /// Ends the ad's time: a rewarded video that has run, an interstitial due to close itself. Called once
  /// per frame by the network.
  void tick();

  // What is on screen, for the drawing and for tests.

  /// True while a full-screen ad is on screen.
  bool shown() const { return ad_.has_value(); }
  AdFormat format() const { return ad_ ? ad_->format : AdFormat::Interstitial; }
  /// The unit on screen; empty when none.
  const std::string& unit() const;
  /// Real seconds it has been on screen.
  double elapsed() const;
  /// "Close in 3" (interstitial, before its close button), "Reward in 5" (rewarded), else empty.
  std::string countdownText() const;
  /// Where the close button is on the current screen, while it can be pressed.
  std::optional<ScreenRect> closeButton() const;

  // OverlayLayer
  bool onScreen() const override { return shown(); }
  bool takesAllPresses() const override { return true; }
  bool hit(const Vec2&, const Vec2&) const override { return shown(); }
  void press(const Vec2& pixel, const Vec2& screen) override;
  void draw(OverlayCanvas& canvas, const Vec2& screen) const override;

  /// The panel's title.
  static constexpr std::string_view title = "Advertisement";

 private:
  bool closeable() const;
  std::optional<ScreenRect> closeButtonOn(const Vec2& screen) const;
  void end(AdCloseReason reason);

  struct OnScreen {
    AdFormat format;
    std::string unit;
    double since;  // real seconds
  };
  const Clock& clock_;
  const AdNetworkSettings& settings_;
  ScreenOverlays& overlays_;
  std::optional<OnScreen> ad_;
};

}  // namespace dw::platform
