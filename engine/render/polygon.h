#pragma once
// Outlines of shapes on screen (pixels, y down) as point lists: hulls, rounded corners, insets, circles
// and stadiums. Convex outlines come out wound the same way (positive signedArea), which the canvas and
// the paper shapes rely on for their outward normals.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace dw {

/// Twice the signed area by the shoelace sum; positive for clockwise on screen (y down).
float signedArea(std::span<const Vec2> points);
/// Reverses `points` when its signedArea is negative.
void windPositive(std::vector<Vec2>& points);
/// The outward unit normal of edge a -> b of a positively wound outline.
Vec2 outwardNormal(const Vec2& a, const Vec2& b);

/// The convex hull of `points`, wound positively; fewer than 3 points for degenerate input.
std::vector<Vec2> convexHull(std::vector<Vec2> points);
/// How many segments a circle of `radius` pixels needs to look round (its edge strays under half a pixel).
int circleSegments(float radius);
/// Appends a positively wound circle outline.
void appendCircle(std::vector<Vec2>& out, const Vec2& centre, float radius, int segments = 0);
/// Appends a positively wound stadium: the hull of two circles of `radius` around a and b.
void appendStadium(std::vector<Vec2>& out, const Vec2& a, const Vec2& b, float radius);
/// A positively wound convex outline with each corner replaced by an arc of up to `radius` pixels
/// (smaller where the edges beside it are short).
std::vector<Vec2> roundCorners(std::span<const Vec2> convex, float radius);
/// A positively wound convex outline moved inward by `distance` pixels (mitred, with sharp corners kept
/// to at most four times the distance). Shrinks toward the centroid when the outline is thinner than that.
std::vector<Vec2> insetConvex(std::span<const Vec2> convex, float distance);
/// The smallest distance from the centroid of a convex outline to its edges.
float inradius(std::span<const Vec2> convex);

/// Where rows of pixels cross a convex outline, asked for rows from the top down: each edge is looked at
/// only while a row runs through it, so a tall outline costs its rows plus its points, not their product.
class ConvexRows {
 public:
  /// Starts over with the outline `points` (any winding).
  void reset(std::span<const Vec2> points);
  /// Leftmost and rightmost crossing of the row through `y` (never decreasing between calls); false when
  /// it misses. An edge counts for its upper end <= y < its lower end, so touching ends count once.
  bool at(float y, float& left, float& right);

 private:
  struct Edge {
    float y0, y1, x0, dxdy;  // from its upper end (smaller y) to its lower end
  };
  std::vector<Edge> edges_, active_;
  std::size_t next_ = 0;
};

}  // namespace dw
