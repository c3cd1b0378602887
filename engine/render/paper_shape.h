#pragma once
// The game's way of drawing a solid piece: a flat card with a soft shadow to the lower right, a light
// edge toward the upper left and a dark one away from it, and a thin outline.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/polygon.h"

namespace dw {

class Canvas;

/// Sizes are in pixels of the target.
struct PaperStyle {
  Color fill;               ///< the card's colour; the middle of the shape shows exactly this
  Color outline;            ///< colour of the band along the edge
  float outlineWidth = 2;   ///< width of that band; 0 for none
  float bevel = 0;          ///< width of the lit and shaded edge inside the outline; 0 for none
  float shadowOffset = 0;   ///< how far the shadow falls down and to the right; 0 for none
};

/// The colour of the shadow under a piece of opacity `opacity`.
Color paperShadowColor(float opacity);
/// The colour a piece of opacity `opacity` is drawn in by the shadows-only look: the shadow's colour,
/// dense enough to read as a whole silhouette.
Color shadowOnlyColor(float opacity);
/// Where the light throws a piece's shadow, in pixels, for a shadow offset of `offset` pixels.
Vec2 paperShadowShift(float offset);

/// Draws a positively wound convex outline (polygon.h) in the paper style.
void drawPaperShape(Canvas& canvas, std::span<const Vec2> convex, const PaperStyle& style);

/// Pixels in memory for a piece: 0xAARRGGBB with straight (not premultiplied) opacity, rows from the top.
struct PaperPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  ///< width * height, transparent black where nothing is painted
  /// Scratch of the painters, kept with the pixels so that a piece painted every frame allocates nothing.
  ConvexRows rows, holeRows;
  /// Resizes to `w` x `h` and clears every pixel to transparent.
  void reset(int w, int h);
  /// The box (x0, y0, x1, y1) of pixels around the middle that all equal the middle one, grown from there
  /// along its row and then by whole rows: the part a stamp can fill flat instead of copying.
  Vec4 uniformMiddle() const;
};

/// Paints what drawPaperShape draws into `pixels` (the outline in its pixels), so that a copy blended onto
/// any background shows what drawing it there directly would, to within a level of each channel: for the
/// software renderer, which blends one copy far faster than the many small shaded triangles of a piece.
void paintPaperShape(PaperPixels& pixels, std::span<const Vec2> convex, const PaperStyle& style);
/// Lays `colour` over the pixels whose centres lie inside the convex `outer` and outside the convex
/// `hole` (empty for none), as the canvas fills them, blended over what `pixels` already hold.
void paintFlat(PaperPixels& pixels, std::span<const Vec2> outer, std::span<const Vec2> hole, const Color& colour);

}  // namespace dw
