#pragma once
// A notification that fires while the game runs, shown as a toast across the top of the screen for a few
// seconds, one at a time, as a phone shows it over the app. It takes no presses. Owned by
// LocalNotifications.

#include <deque>
#include <optional>
#include <string>

#include "platform/overlay/screen_overlays.h"

namespace dw {
class Clock;
}

namespace dw::platform {

/// The toast layer. Registered with the screen overlays for its whole life.
class NotificationToast : public OverlayLayer {
 public:
  struct Toast {
    std::string title;
    std::string text;
    friend bool operator==(const Toast&, const Toast&) = default;
  };

  /// `clock` (real time) and `seconds` (how long each toast stays) outlive it.
  NotificationToast(const Clock& clock, const double& seconds, ScreenOverlays& overlays);
  ~NotificationToast() override;
  NotificationToast(const NotificationToast&) = delete;
  NotificationToast& operator=(const NotificationToast&) = delete;

  /// Queues a toast; it shows when those before it have gone.
  void push(Toast toast);
  /// Takes the toast on screen and those waiting away.
  void clear() {
    current_.reset();
    queue_.clear();
  }
  /// Moves on to the next toast when the current one has had its time; called once per frame.
  void tick();

  /// The toast on screen, if any.
  const std::optional<Toast>& current() const { return current_; }
  /// Toasts waiting behind it.
  std::size_t queued() const { return queue_.size(); }
  /// Where the toast is on a screen of `screen` pixels.
  static ScreenRect rectOn(const Vec2& screen);

  // OverlayLayer
  bool onScreen() const override { return current_.has_value(); }
  bool takesAllPresses() const override { return false; }
  bool hit(const Vec2&, const Vec2&) const override { return false; }
  void press(const Vec2&, const Vec2&) override {}
  void draw(OverlayCanvas& canvas, const Vec2& screen) const override;

 private:
  const Clock& clock_;
  const double& seconds_;
  ScreenOverlays& overlays_;
  std::optional<Toast> current_;
  double since_ = 0;
  std::deque<Toast> queue_;
};

}  // namespace dw::platform
