#pragma once
// An image held by the display's renderer: a loaded picture for sprites, or a render target a camera
// draws into.

#include <memory>

#include "engine/core/math.h"

namespace dw {

namespace detail {
struct TextureHandle;
}

/// Made by the display (render targets) or the image cache (pictures). Owned by whoever made it; it may
/// outlive the display safely, but it draws nothing once the display is gone.
class Texture {
 public:
  Texture(std::unique_ptr<detail::TextureHandle> handle, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Width in pixels.
  int width() const { return width_; }
  /// Height in pixels.
  int height() const { return height_; }
  /// Width and height in pixels.
  Vec2 size() const { return {float(width_), float(height_)}; }

  /// Marks the texture as fully opaque, or not (the default): an opaque one is copied without blending,
  /// which the software renderer does several times faster. Only for textures with no transparent pixel.
  void setOpaque(bool opaque);

  /// The SDL side; for engine/render only.
  detail::TextureHandle& handle() const { return *handle_; }

 private:
  std::unique_ptr<detail::TextureHandle> handle_;
  int width_;
  int height_;
};

}  // namespace dw
