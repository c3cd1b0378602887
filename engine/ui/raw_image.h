#pragma once
// Shows a texture: a camera's render texture (the tutorial's small set-ups) or a video clip's frame.

#include "engine/core/ref.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/graphic.h"

namespace dw {
class CameraTarget;
class Texture;
}  // namespace dw

namespace dw::ui {

class VideoPlayer;

/// Draws one texture over its rectangle, multiplied by `color`; nothing while it has none. What it
/// shows, first match wins: the frame of the live video player playing onto it, then `camera`'s
/// texture, then the texture given by setTexture.
class RawImage : public Graphic {
 public:
  Ref<CameraTarget> camera;   ///< shows this camera's picture
  Vec4 uv{0, 0, 1, 1};        ///< the part of the texture shown: (u0, v0, u1, v1) from its top left
  bool fitInside = false;  ///< shows the whole texture centred in the rectangle, keeping its proportions, instead of stretching it

  /// A texture of the caller's, which must outlive its use here (or be cleared with null first).
  void setTexture(const Texture* texture) { texture_ = texture; }
  /// What it would show now, or null.
  const Texture* texture() const;

  static void describe(TypeBuilder<RawImage>& t);

 protected:
  void draw(const DrawContext& ctx) override;

 private:
  friend class VideoPlayer;
  Ref<VideoPlayer> video_;
  const Texture* texture_ = nullptr;
};

}  // namespace dw::ui
