#pragma once
// Immediate drawing in pixels of the current target (the display's frame or a render texture), origin at
// the top left, y down. Shapes are gathered into one batch of triangles and handed to the renderer when
// the texture or the target changes, or on flush().

#include <array>
#include <memory>
#include <span>

#include "engine/core/math.h"

namespace dw {

class Texture;
namespace detail {
struct RenderDevice;
}

/// One corner of a triangle: position in pixels, colour (multiplies the texture when there is one),
/// texture coordinates 0..1 from the texture's top left.
struct CanvasVertex {
  Vec2 position{0, 0};
  Color color;
  Vec2 uv{0, 0};
};

/// Owned by the display; valid while it is. Colours are straight (not premultiplied) alpha, blended over
/// what is already there. Outlines of convex shapes must be wound as polygon.h winds them.
class Canvas {
 public:
  explicit Canvas(detail::RenderDevice& device);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  /// Size of the current target in pixels.
  Vec2 size() const;
  /// Draws into `target` from now on; null: back to the display's frame. Flushes first.
  void setTarget(const Texture* target);
  /// The texture drawn into, or null for the display's frame.
  const Texture* target() const;

  /// Fills the whole target with `c`, replacing what was there (alpha included).
  void clear(const Color& c);
  /// An axis-aligned rectangle, from `min` (top left) to `max`.
  void fillRect(const Vec2& min, const Vec2& max, const Color& c);
  /// A rectangle shading from `top` at its upper edge to `bottom` at its lower edge.
  void verticalGradient(const Vec2& min, const Vec2& max, const Color& top, const Color& bottom);
  void triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color& color);
  /// A triangle with a colour per corner, blended across it.
  void triangle(const Vec2& a, const Color& ca, const Vec2& b, const Color& cb, const Vec2& c, const Color& cc);
  /// A filled convex polygon (any winding).
  void convex(std::span<const Vec2> points, const Color& c);
  /// A filled convex polygon with a colour per point.
  void convex(std::span<const Vec2> points, std::span<const Color> colors);
  /// A filled circle; `segments` 0 picks enough for its size.
  void circle(const Vec2& centre, float radius, const Color& c, int segments = 0);
  /// A circular band `width` pixels wide inside `radius`.
  void ring(const Vec2& centre, float radius, float width, const Color& c, int segments = 0);
  /// A filled rectangle with corners rounded by `radius` pixels.
  void roundedRect(const Vec2& min, const Vec2& max, float radius, const Color& c);
  /// A straight line `width` pixels thick with square ends at a and b.
  void line(const Vec2& a, const Vec2& b, float width, const Color& c);
  /// A line through `points`, `width` pixels thick, mitred at the joints; closed joins the last point to
  /// the first; roundCaps puts half discs on the two ends of an open line.
  void polyline(std::span<const Vec2> points, float width, const Color& c, bool closed = false, bool roundCaps = false);
  /// A band `width` pixels wide just inside the edge of a positively wound convex outline.
  void outline(std::span<const Vec2> convex, float width, const Color& c);
  /// A texture drawn onto four corners (its top left, top right, bottom right, bottom left), multiplied by
  /// `tint`; `uv` = (u0, v0, u1, v1) picks part of the texture.
  void image(const Texture& texture, const std::array<Vec2, 4>& corners, const Color& tint = {},
             const Vec4& uv = {0, 0, 1, 1});
  /// As image() untinted, for a part of the texture with no see-through pixel: its pixels replace what is
  /// there, which the software renderer does several times faster than it blends them.
  void imageUnblended(const Texture& texture, const std::array<Vec2, 4>& corners, const Vec4& uv = {0, 0, 1, 1});
  /// Raw triangles: three indices into `vertices` each, optionally textured.
  void mesh(std::span<const CanvasVertex> vertices, std::span<const int> indices, const Texture* texture = nullptr);

  /// True with SDL's software renderer, which copies a texture several times faster than it fills shapes.
  bool software() const;
  /// Hands the gathered triangles to the renderer. The display calls it before presenting or reading.
  void flush();
  /// Renderer calls made since the last resetStats (one per flushed batch), for benchmarks.
  int batchesDrawn() const;
  /// Triangles drawn since the last resetStats.
  int trianglesDrawn() const;
  void resetStats();

 private:
  friend class Display;
  /// The texture that a null target means; the display rebinds it when the frame changes size.
  void bindFrame(const Texture* frame);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dw
