#pragma once
// The in-game stand-in for the store's review dialog: a panel with five stars and "Not now", modal while
// it shows. Owned by ReviewService, which decides what its closing means.

#include <array>
#include <functional>
#include <optional>

#include "platform/overlay/screen_overlays.h"

namespace dw::platform {

/// The review dialog layer. Registered with the screen overlays for its whole life.
class ReviewDialog : public OverlayLayer {
 public:
  explicit ReviewDialog(ScreenOverlays& overlays);
  ~ReviewDialog() override;
  ReviewDialog(const ReviewDialog&) = delete;
  ReviewDialog& operator=(const ReviewDialog&) = delete;

  /// Called once when the dialog closes: the stars given (1 to 5), or nullopt for "Not now".
  std::function<void(std::optional<int> stars)> onClosed;

  /// Puts the dialog on screen.
  void open() { shown_ = true; }
  /// Takes it off screen as "Not now" would; does nothing when it is not shown.
  void dismiss() { close(std::nullopt); }

  bool shown() const { return shown_; }
  /// The panel, the five star buttons (one star to five, left to right) and "Not now" on the current screen.
  ScreenRect panel() const { return panelOn(overlays_.screenSize()); }
  std::array<ScreenRect, 5> stars() const { return starsOn(overlays_.screenSize()); }
  ScreenRect notNow() const { return notNowOn(overlays_.screenSize()); }

  static constexpr std::string_view title = "Enjoying Driftwake?";
  static constexpr std::string_view prompt = "Tap a star to rate it on the store.";

  // OverlayLayer
  bool onScreen() const override { return shown_; }
  bool takesAllPresses() const override { return true; }
  bool hit(const Vec2&, const Vec2&) const override { return shown_; }
  void press(const Vec2& pixel, const Vec2& screen) override;
  void draw(OverlayCanvas& canvas, const Vec2& screen) const override;

 private:
  static ScreenRect panelOn(const Vec2& screen);
  static std::array<ScreenRect, 5> starsOn(const Vec2& screen);
  static ScreenRect notNowOn(const Vec2& screen);
  void close(std::optional<int> stars);

  ScreenOverlays& overlays_;
  bool shown_ = false;
};

}  // namespace dw::platform
