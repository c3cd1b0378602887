/*
 * Holds 8-bit RGBA pictures and moves them between files, SDL surfaces and callers. Loading
 * decodes a file into a surface, which is converted to one fixed layout and copied row by row into
 * a tightly packed buffer. Saving goes the other way by wrapping that buffer in a temporary
 * surface. Float colours are turned into bytes on the way in and back into 0..1 on the way out.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/detail/sdl_device.h"
#include "engine/render/surface_image.h"

namespace dw {

namespace {
// Clamping comes first, so channels above 1 or below 0 saturate instead of wrapping; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Negative sizes become 0. The byte count uses the clamped members, which are declared before
// bytes_ and so are already set.
Image::Image(int width, int height, const Color& fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), bytes_(std::size_t(width_) * height_ * 4) {
  const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (std::size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = px[i % 4];
}

std::optional<Image> Image::load(const std::filesystem::path& file, Log& log) {
  detail::SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    log.write("Image " + file.string() + " cannot be read: " + IMG_GetError());
    return std::nullopt;
  }
  Image out = imageFromSurface(loaded.get());
  // A zero width is how imageFromSurface reports a failed conversion.
  if (out.width() == 0) {
    log.write("Image " + file.string() + " cannot be converted to RGBA: " + SDL_GetError());
    return std::nullopt;
  }
  return out;
}

// The caller keeps ownership of the surface. RGBA32 means R, G, B, A in memory order on either
// endianness, matching bytes().
Image imageFromSurface(SDL_Surface* surface) {
  detail::SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};
  Image out(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  // Rows are copied one at a time because the surface's pitch may be larger than w * 4, while the
  // image has no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, std::size_t(rgba->w) * 4,
                out.bytes().data() + std::size_t(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba.get());
  return out;
}

bool Image::savePng(const std::filesystem::path& file, Log& log) const {
  // SDL only reads from the buffer; the surface does not outlive this call.
  detail::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_,
                                                                height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    log.write("Image " + file.string() + " cannot be written: " + IMG_GetError());
    return false;
  }
  return true;
}

Color Image::pixel(int x, int y) const {
  const std::uint32_t v = rgba(x, y);
  return {float(v >> 24) / 255.0f, float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
          float(v & 255) / 255.0f};
}

// Shifts make the result independent of byte order: bytes 12 34 56 78 (hex) give 0x12345678.
// Coordinates outside the image are a caller error.
std::uint32_t Image::rgba(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  const std::uint8_t* p = bytes_.data() + (std::size_t(y) * width_ + x) * 4;
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void Image::setPixel(int x, int y, const Color& c) {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  std::uint8_t* p = bytes_.data() + (std::size_t(y) * width_ + x) * 4;
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

}  // namespace dw
