#pragma once
// Banners on screen: a strip at the bottom (or top) edge that shows once its ad has filled and while the
// game wants it visible. Presses on a showing strip are the banner's, not the game's. Owned by AdNetwork.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/overlay/screen_overlays.h"

namespace dw::platform {

/// The banner layer. Registered with the screen overlays for its whole life.
class AdBanners : public OverlayLayer {
 public:
  explicit AdBanners(ScreenOverlays& overlays);
  ~AdBanners() override;
  AdBanners(const AdBanners&) = delete;
  AdBanners& operator=(const AdBanners&) = delete;

  struct Banner {
    std::string unit;
    BannerPosition position = BannerPosition::BottomCentre;
    bool filled = false;   ///< its ad has loaded
    bool visible = false;  ///< the game asked to show it
    bool loading = false;  ///< a load (or a retry after no fill) is under way
    /// On screen: filled and visible.
    bool showing() const { return filled && visible; }
  };

  /// Called for a press on a showing banner.
  std::function<void(const std::string& unit)> onClicked;

  /// The banner of `unit`, made hidden and empty on first use; a second create moves it to `position`.
  Banner& create(const std::string& unit, BannerPosition position);
  /// The banner of `unit`, or null when none was created.
  Banner* find(const std::string& unit);
  const Banner* find(const std::string& unit) const;
  const std::vector<Banner>& all() const { return banners_; }
  /// Where `unit`'s strip is on the current screen while it shows.
  std::optional<ScreenRect> rectOf(const std::string& unit) const;

  /// The strip of a banner at `position` on a screen of `screen` pixels: the full width, 50 of every 360
  /// pixels of it tall, as a standard banner on a phone.
  static ScreenRect stripAt(BannerPosition position, const Vec2& screen);

  // OverlayLayer
  bool onScreen() const override;
  bool takesAllPresses() const override { return false; }
  bool hit(const Vec2& pixel, const Vec2& screen) const override;
  void press(const Vec2& pixel, const Vec2& screen) override;
  void draw(OverlayCanvas& canvas, const Vec2& screen) const override;

 private:
  const Banner* bannerAt(const Vec2& pixel, const Vec2& screen) const;

  ScreenOverlays& overlays_;
  std::vector<Banner> banners_;
};

}  // namespace dw::platform
