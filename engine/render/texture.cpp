#include "engine/render/texture.h"

#include "engine/render/detail/sdl_device.h"

namespace dw {

Texture::Texture(std::unique_ptr<detail::TextureHandle> handle, int width, int height)
    : handle_(std::move(handle)), width_(width), height_(height) {}

Texture::~Texture() = default;

}  // namespace dw
