/*
 * Takes over the texture's handle, frees it where its type is complete, and switches blending,
 * skipping this once the SDL texture is gone.
 */
#include "engine/render/texture.h"

#include "engine/render/detail/sdl_device.h"

namespace dw {

Texture::Texture(std::unique_ptr<detail::TextureHandle> handle, int width, int height)
    : handle_(std::move(handle)), width_(width), height_(height) {}

Texture::~Texture() = default;

void Texture::setOpaque(bool opaque) {
  if (SDL_Texture* t = handle_->texture.get()) SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace dw
