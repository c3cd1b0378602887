#pragma once
// The base of interface elements that draw: a colour that tweens can fade, and whether the element
// keeps pointer input from the world behind it.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tintable.h"
#include "engine/ui/rect.h"

namespace dw {
class Canvas;
class Display;
class FlatStamps;
class ImageCache;
}  // namespace dw

namespace dw::ui {

class Interface;

/// What an element is given when the interface draws it.
struct DrawContext {
  Canvas& canvas;
  Interface& ui;
  Display* display;     ///< null when nothing draws (no render system)
  ImageCache* images;   ///< pictures from content/images; null without a render system
  FlatStamps* stamps;   ///< cards and fills kept as textures; null without a render system
  Rect rect;            ///< the element's laid-out rectangle in screen pixels
  float scale;          ///< screen pixels per reference pixel of its tree
  float squish = 1;     ///< a held button shrinks itself and what it holds: p -> p * squish + offset
  Vec2 offset{0, 0};
  Color tint;           ///< multiplier from buttons above it (held, or not interactable)

  Vec2 map(const Vec2& p) const { return p * squish + offset; }
  Rect map(const Rect& r) const { return Rect::fromCorners(map(r.min()), map(r.max())); }
  /// `c` times the tint from above.
  Color shade(const Color& c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
};

/// Drawn in tree order while live (later siblings over earlier ones, children over their parent).
class Graphic : public Component, public Tintable {
 public:
  Color color;               ///< white by default; multiplies pictures and textures
  bool blocksInput = false;  ///< taps on it do not reach the world, nor buttons below it

  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }

 protected:
  friend class Interface;
  virtual void draw(const DrawContext& ctx) = 0;
};

}  // namespace dw::ui
