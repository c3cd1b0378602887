/*
 * Turns world points and lengths into what drawables need for one camera and one target. The
 * constructor copies the camera's pose and measures its scale once; toCamera() and the axis
 * getters work from that copy, while toScreen() and inFront() ask the camera anew, so the camera
 * has to hold still while a view is in use.
 */
#include "engine/render/view.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/object.h"

namespace dw {

View::View(const Camera& camera, Canvas& canvas, ImageCache& images, StampCache& stamps, double time,
           LiquidPass* liquid)
    : camera_(&camera),
      canvas_(&canvas),
      images_(&images),
      stamps_(&stamps),
      liquid_(liquid),
      size_(canvas.size()),
      time_(time) {
  const Transform& t = camera.object().transform();
  toCameraRotation_ = glm::inverse(t.rotation());
  cameraPosition_ = t.position();
  // Measured through the camera's own projection, so drawing and picking cannot drift apart.
  const Quat rot = t.rotation();
  // Two points one unit apart at depth 1: their distance in pixels is the scale there, which
  // pixelsPerUnit() divides by depth.
  const Vec3 a = camera.worldToScreenPoint(cameraPosition_ + rot * Vec3(0, 0, 1), size_);
  const Vec3 b = camera.worldToScreenPoint(cameraPosition_ + rot * Vec3(1, 0, 1), size_);
  pixelsAtOne_ = std::abs(b.x - a.x);
}

Vec3 View::toScreen(const Vec3& world) const { return camera_->worldToScreenPoint(world, size_); }

Vec3 View::toCamera(const Vec3& world) const { return toCameraRotation_ * (world - cameraPosition_); }

Vec3 View::directionToCamera(const Vec3& worldDirection) const { return toCameraRotation_ * worldDirection; }

bool View::inFront(float depth) const { return depth >= camera_->nearClip && depth <= camera_->farClip; }

float View::px(float reference) const {
  if (reference <= 0) return 0;
  // At a height of 480, 4 gives 2, while 1 would give 0.5 and is raised to 1 so that thin lines
  // don't vanish.
  return std::max(1.0f, reference * size_.y / 960.0f);
}

Vec3 View::cameraRight() const { return glm::inverse(toCameraRotation_) * Vec3(1, 0, 0); }

Vec3 View::cameraUp() const { return glm::inverse(toCameraRotation_) * Vec3(0, 1, 0); }

bool View::touches(const Vec2& min, const Vec2& max) const {
  return max.x >= 0 && max.y >= 0 && min.x <= size_.x && min.y <= size_.y;
}

}  // namespace dw
