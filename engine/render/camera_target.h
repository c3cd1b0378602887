#pragma once
// Sends a camera's picture into a texture instead of the screen, for an interface image to show (the
// tutorial panel shows small set-ups placed far to the side of the stage this way).

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

class Texture;

/// Put it on the object of a Camera. While both are live the camera draws its view into texture() every
/// frame, after the main view and before the interface; it never draws to the screen, even if tagged
/// MainCamera.
class CameraTarget : public Component {
 public:
  Vec2 size{256, 256};         ///< texture size in pixels, each at least 1
  bool sky = true;             ///< clear with the sky gradient; false: with `background`
  Color background{0, 0, 0, 0};  ///< clear colour when `sky` is off (transparent by default)

  /// The texture drawn into; made as its scene becomes current (live or not) or by the first frame that
  /// draws it, null before. Owned by this component; it is
  /// replaced (so the pointer changes) when `size` changes.
  const Texture* texture() const { return texture_.get(); }

  CameraTarget();
  ~CameraTarget() override;
  static void describe(TypeBuilder<CameraTarget>& t);

 protected:
  // The render system keeps a list of the live targets, so it never searches the scene for them.
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class RenderSystem;
  std::unique_ptr<Texture> texture_;
};

}  // namespace dw
