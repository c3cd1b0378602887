/*
 * Projects a list of points to the screen and draws them as one polyline of a single thickness.
 * Both drawing and sorting take the points through the same conversion to world space, so they
 * agree on where the line is.
 */
#include "engine/render/line_renderer.h"

#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/view.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
  t.field("points", &LineRenderer::points);
  t.field("worldSpace", &LineRenderer::worldSpace);
  t.field("width", &LineRenderer::width);
  t.field("color", &LineRenderer::color);
  t.field("loop", &LineRenderer::loop);
}

// The matrix is ignored for world-space points, so callers pass the identity and skip the object's
// transform.
Vec3 LineRenderer::worldPoint(const Mat4& m, const Vec3& p) const { return worldSpace ? p : Vec3(m * Vec4(p, 1)); }

Vec3 LineRenderer::sortPoint() const {
  // Without points the bounds would stay infinite and their middle would be NaN.
  if (points.empty()) return object().transform().position();
  const Mat4 m = worldSpace ? Mat4(1) : object().transform().worldMatrix();
  Vec3 lo(INFINITY), hi(-INFINITY);
  for (const Vec3& p : points) {
    const Vec3 w = worldPoint(m, p);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return (lo + hi) * 0.5f;
}

void LineRenderer::draw(View& view) {
  if (view.shadowsOnly()) return;  // casts no shadow, so the shadows-only look shows nothing of it
  if (points.size() < 2 || width <= 0) return;
  const Mat4 m = worldSpace ? Mat4(1) : object().transform().worldMatrix();
  std::vector<Vec2> screen;
  screen.reserve(points.size());
  float depth = 0;
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Vec3& p : points) {
    const Vec3 s = view.toScreen(worldPoint(m, p));
    // One point that is not in front of the camera drops the whole line; it is not clipped.
    if (!view.inFront(s.z)) return;
    screen.emplace_back(s.x, s.y);
    depth += s.z;
    lo = glm::min(lo, screen.back());
    hi = glm::max(hi, screen.back());
  }
  depth /= float(points.size());
  // Thickness follows the average depth and never falls below one pixel: width 0.1 at 5 pixels per
  // unit gives 0.5, raised to 1.
  const float px = std::max(1.0f, width * view.pixelsPerUnit(depth));
  if (!view.touches(lo - px, hi + px)) return;
  view.canvas().polyline(screen, px, color, loop, !loop);
}

}  // namespace dw
