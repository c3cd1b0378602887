#pragma once
// A rectangle on the screen in pixels, origin at the top left, y down.

#include <algorithm>

#include "engine/core/math.h"

namespace dw::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect fromCorners(const Vec2& min, const Vec2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 centre() const { return {x + width / 2, y + height / 2}; }
  /// Edges are half open: a point on the right or bottom edge belongs to the neighbour there.
  bool contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  /// The same rectangle scaled by `factor` about its centre.
  Rect scaledAboutCentre(float factor) const {
    const Vec2 c = centre(), half = size() * (factor / 2);
    return fromCorners(c - half, c + half);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace dw::ui
