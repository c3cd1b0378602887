#pragma once
// A perspective camera: projection from world to screen and the ray through a screen point.

#include <optional>

#include "engine/camera/ray.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

class Scene;

/// Looks along its object's local +z with local +y up, so world +x shows to the right for a camera that
/// looks along world +z. Screen points are in pixels with the origin at the top left.
class Camera : public Component {
 public:
  float fieldOfView = 60;  ///< vertical field of view in degrees, 1 to 179
  float nearClip = 0.3f;   ///< distance of the near plane in world units; rays start on it
  float farClip = 1000;    ///< distance of the far plane in world units
  /// Narrowest width / height whose full width the view keeps: on a narrower screen the view grows taller
  /// instead of losing its sides (0: the vertical field of view always holds).
  float minAspect = 0;
  /// Share of the screen's height at its bottom that something above the game covers (a banner): the view
  /// is fitted into the part above it. Set by the game each frame, 0 to 1.
  float coveredBottom = 0;

  /// The live camera on an object tagged "MainCamera", the first in the scene's depth-first order; or null.
  /// Looked up among the live cameras of its engine, which tell it as they come and go, not by a search
  /// of the scene.
  static Camera* main(Scene& scene);

  /// Where a world point lands on a screen of `screenSize` pixels: x and y in pixels from the top left,
  /// z the distance in front of the camera in world units (negative: behind it).
  Vec3 worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
  /// The ray from the near plane through a screen point (pixels from the top left) of a screen of
  /// `screenSize` pixels.
  Ray screenPointToRay(const Vec2& pixel, const Vec2& screenSize) const;
  /// World-to-camera matrix (camera space: +x right, +y up, +z forward).
  Mat4 viewMatrix() const;

  static void describe(TypeBuilder<Camera>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  /// The part of a screen of `screenSize` pixels the view fills (from the top left).
  Vec2 viewSize(const Vec2& screenSize) const;
  /// Half the height of the view at distance 1 on a view of `view` pixels.
  float halfHeightAtOne(const Vec2& view) const;
};

/// Registers the camera components with the component registry.
void registerCameraComponents(ComponentRegistry& types);

}  // namespace dw
