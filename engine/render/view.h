#pragma once
// One camera's view onto one target while it is drawn: the projection to pixels that drawables use.

#include "engine/core/math.h"

namespace dw {

class Camera;
class Canvas;
class ImageCache;
class LiquidPass;
class StampCache;

/// Made by the render system for each camera it draws; lives for that camera's pass. Positions on screen
/// are those of Camera::worldToScreenPoint, so what is drawn is what a click there picks.
class View {
 public:
  View(const Camera& camera, Canvas& canvas, ImageCache& images, StampCache& stamps, double time,
       LiquidPass* liquid = nullptr);

  const Camera& camera() const { return *camera_; }
  /// Drawing in pixels of the target.
  Canvas& canvas() const { return *canvas_; }
  /// Pictures by name, for sprites.
  ImageCache& images() const { return *images_; }
  /// Round pieces kept as textures, for quick copies.
  StampCache& stamps() const { return *stamps_; }
  /// Where liquid drops gather to be drawn as one body; null when this view has none.
  LiquidPass* liquid() const { return liquid_; }
  /// Target size in pixels.
  Vec2 size() const { return size_; }
  /// Game time in seconds, for animation.
  double time() const { return time_; }
  /// True in the shadows-only look: pieces draw only as the flat shadows they cast (shadowColor).
  bool shadowsOnly() const { return shadowsOnly_; }
  void setShadowsOnly(bool on) { shadowsOnly_ = on; }

  /// Pixels from the top left (x, y) and distance in front of the camera (z) of a world point.
  Vec3 toScreen(const Vec3& world) const;
  /// A world point in camera space (+x right, +y up, +z forward).
  Vec3 toCamera(const Vec3& world) const;
  /// A world direction in camera space.
  Vec3 directionToCamera(const Vec3& worldDirection) const;
  /// True for a distance between the camera's near and far planes.
  bool inFront(float depth) const;
  /// Pixels that one world unit across the view covers at `depth`.
  float pixelsPerUnit(float depth) const { return pixelsAtOne_ / depth; }
  /// `reference` pixels of a 960-pixel-high view, in pixels of this one; at least 1 when reference > 0.
  float px(float reference) const;
  /// The camera's right and up in the world (unit).
  Vec3 cameraRight() const;
  Vec3 cameraUp() const;
  /// True when a box of pixels from `min` to `max` touches the target.
  bool touches(const Vec2& min, const Vec2& max) const;

 private:
  const Camera* camera_;
  Canvas* canvas_;
  ImageCache* images_;
  StampCache* stamps_;
  LiquidPass* liquid_;
  Vec2 size_;
  double time_;
  Quat toCameraRotation_;
  Vec3 cameraPosition_;
  float pixelsAtOne_;
  bool shadowsOnly_ = false;
};

}  // namespace dw
