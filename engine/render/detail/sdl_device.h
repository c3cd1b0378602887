#pragma once
// Private to engine/render: the SDL objects behind the display, its textures and its canvas, each owned
// through unique_ptr with its SDL deleter.

#include <SDL.h>

#include <memory>

namespace dw::detail {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Destroying a renderer takes its textures with it, so a texture that outlives its display must not be
/// destroyed a second time: the deleter checks the renderer's life token first.
struct TextureDeleter {
  std::weak_ptr<void> rendererAlive;
  void operator()(SDL_Texture* t) const {
    if (!rendererAlive.expired()) SDL_DestroyTexture(t);
  }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

/// What the display shares with its canvas and textures: the renderer and its life token.
struct RenderDevice {
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<void> alive;  ///< reset just before the renderer is destroyed
  /// SDL's software renderer: flat shapes go out as rows of rectangles, which it fills several times
  /// faster than triangles.
  bool software = false;
};

/// The SDL side of a dw::Texture.
struct TextureHandle {
  TexturePtr texture;
};

}  // namespace dw::detail
