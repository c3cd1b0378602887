#pragma once
// Draws the platform's screen overlays (ads, banner, dialogs, toasts) with the engine's canvas and fonts.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/overlay/screen_overlays.h"

namespace dw {

class Canvas;
class Display;
class Texture;
namespace ui {
class Interface;
}

/// An OverlayCanvas over the render canvas. Lives for the run; keeps the textures of the labels it drew
/// (a handful: countdowns, titles), remade only when a label changes.
class OverlayPainter : public platform::OverlayCanvas {
 public:
  OverlayPainter(Display& display, ui::Interface& interface) : display_(display), interface_(interface) {}
  ~OverlayPainter() override;

  /// Draws into `canvas` from now until the next call.
  void setCanvas(Canvas& canvas) { canvas_ = &canvas; }

  void fillRect(const platform::ScreenRect& rect, const Color& color) override;
  void drawText(std::string_view text, const platform::ScreenRect& box, float pixelHeight, const Color& color) override;
  void fillRoundedRect(const platform::ScreenRect& rect, float radius, const Color& color) override;
  void fillStar(const Vec2& centre, float radius, const Color& color) override;

 private:
  /// The texture of `text` `px` high, made on first use; null when it cannot be drawn.
  const Texture* label(std::string_view text, int px);

  Display& display_;
  ui::Interface& interface_;
  Canvas* canvas_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<Texture>> labels_;
};

}  // namespace dw
