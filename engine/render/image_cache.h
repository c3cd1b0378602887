#pragma once
// Pictures for sprites, loaded by name from the content's images folder on first use and kept.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

class Display;
class Texture;

/// Owned by the render system; textures it hands out live as long as it does.
class ImageCache {
 public:
  /// Pictures come from `folder` (content/images).
  ImageCache(Display& display, std::filesystem::path folder);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  /// The picture `name` ("boat" or "boat.png", sub-folders allowed), or null when it cannot be loaded.
  /// A missing picture is logged once, the first time it is asked for.
  const Texture* get(std::string_view name);
  /// The folder pictures are read from.
  const std::filesystem::path& folder() const { return folder_; }
  /// Forgets every picture (a later get loads again).
  void clear();

 private:
  Display* display_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;  // null: known to be missing
};

}  // namespace dw
