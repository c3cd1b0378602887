#pragma once
// What the stand-ins put on screen above the game (a full-screen ad, the banner, a notification toast, the
// review dialog): their layers, who gets a press, and the small drawing interface they are drawn through.
//
// On a phone these are the services' own windows. Here they are state the game's drawing layer paints
// last, through OverlayCanvas, and presses they take never reach the game.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/extensions.h"

namespace dw {
class Engine;
class Pointer;
}  // namespace dw

namespace dw::platform {

/// A rectangle on screen in pixels from the top left.
struct ScreenRect {
  Vec2 origin{0, 0};  ///< top-left corner
  Vec2 size{0, 0};
  bool contains(const Vec2& p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.x && p.y < origin.y + size.y;
  }
  Vec2 centre() const { return origin + size * 0.5f; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The draw hook: what an overlay needs from the drawing layer. The lead's adapter implements it over the
/// engine's canvas; tests record the calls.
class OverlayCanvas {
 public:
  virtual ~OverlayCanvas() = default;
  /// Fills `rect` with `color` (alpha blends over what is below).
  virtual void fillRect(const ScreenRect& rect, const Color& color) = 0;
  /// One line of `text`, centred in `box`, glyphs `pixelHeight` tall (smaller when the line is wider than
  /// the box).
  virtual void drawText(std::string_view text, const ScreenRect& box, float pixelHeight, const Color& color) = 0;
  /// `rect` with corners rounded by `radius` pixels; a plain fill where the drawing layer has no curves.
  virtual void fillRoundedRect(const ScreenRect& rect, float radius, const Color& color) {
    (void)radius;
    fillRect(rect, color);
  }
  /// A five-pointed star, point up, filling the circle of `radius` about `centre`.
  virtual void fillStar(const Vec2& centre, float radius, const Color& color) {
    fillRect({centre - Vec2(radius * 0.7f), Vec2(radius * 1.4f)}, color);
  }
};

/// Where a layer sits: higher draws above and is offered a press first.
enum class OverlayDepth { Banner = 10, FullScreenAd = 20, Dialog = 30, Toast = 40 };

/// One stand-in's thing on screen. Registered with ScreenOverlays by its owner, which takes it out again.
class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  /// True while something of it is on screen.
  virtual bool onScreen() const = 0;
  /// True while it takes every press (a full-screen ad, a modal dialog): the game gets no pointer input.
  virtual bool takesAllPresses() const = 0;
  /// True when a press at `pixel` lands on it; asked only while on screen.
  virtual bool hit(const Vec2& pixel, const Vec2& screen) const = 0;
  /// A press that landed on it (or any press, while it takes all).
  virtual void press(const Vec2& pixel, const Vec2& screen) = 0;
  /// Draws it on a screen of `screen` pixels; called only while on screen.
  virtual void draw(OverlayCanvas& canvas, const Vec2& screen) const = 0;
};

/// The overlays of one engine, made on first use. In the Input phase, right after the pointer latches, a
/// press goes to the topmost layer that takes it, and the game then sees no press, hold or release of
/// it; while a layer takes all presses the game sees none at all, though the game keeps running.
class ScreenOverlays : public Extension {
 public:
  static ScreenOverlays& of(Engine& engine);
  explicit ScreenOverlays(Engine& engine);
  ~ScreenOverlays() override;

  /// Adds `layer` at `depth` (same depth: later above). The layer must be removed before it dies.
  void add(OverlayLayer& layer, OverlayDepth depth);
  void remove(OverlayLayer& layer);

  /// Screen size in pixels that layers are laid out on; 540 x 960 (portrait) until the display sets it.
  void setScreenSize(const Vec2& pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }

  /// True while some layer on screen takes every press.
  bool pointerBlocked() const;
  /// True while any layer is on screen.
  bool anyOnScreen() const;
  /// Draws every layer on screen, bottom to top. The drawing layer calls it after the game is drawn.
  void draw(OverlayCanvas& canvas) const;

 private:
  void routePointer();

  struct Entry {
    OverlayLayer* layer;
    OverlayDepth depth;
  };
  Pointer& pointer_;
  std::vector<Entry> layers_;  // bottom to top
  Vec2 screen_{540, 960};
};

}  // namespace dw::platform
