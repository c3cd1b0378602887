/*
 * Maps picture names to textures, loading each on first request and remembering failures as null
 * entries, so later requests for the same name touch neither disk nor log until the cache is
 * cleared.
 */
#include "engine/render/image_cache.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"

namespace dw {

ImageCache::ImageCache(Display& display, std::filesystem::path folder)
    : display_(&display), folder_(std::move(folder)) {}

// Defined here because destroying the map needs the complete Texture type, which the header only
// forward-declares.
ImageCache::~ImageCache() = default;

const Texture* ImageCache::get(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
  std::filesystem::path file = folder_ / std::filesystem::path(name);
  // "boat" becomes "boat.png", but "boat.jpg" stays as it is.
  if (!file.has_extension()) file += ".png";
  std::unique_ptr<Texture> texture;
  std::error_code ec;
  if (name.empty()) {
    display_->log().write("Sprite without an image name: drawing a flat colour instead");
  } else if (!std::filesystem::is_regular_file(file, ec)) {
    display_->log().write("Image \"" + std::string(name) + "\" not found at " + file.string() + ": drawing a flat colour instead");
  } else {
    texture = display_->loadTexture(file);  // logs its own line when the file is unreadable
  }
  return textures_.emplace(std::string(name), std::move(texture)).first->second.get();
}

// Pointers handed out by get() dangle after this.
void ImageCache::clear() {
  display_->canvas().flush();  // triangles waiting to be drawn may still point at the pictures
  textures_.clear();
}

}  // namespace dw
