#pragma once
// Pixels in memory: a read-back frame or texture, a picture loaded from a file, or one to write as PNG.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace dw {

/// 8-bit RGBA pixels, rows from the top, no padding. Empty (0 x 0) by default.
class Image {
 public:
  Image() = default;
  /// A `width` x `height` image filled with `fill`.
  Image(int width, int height, const Color& fill = {0, 0, 0, 0});

  /// Reads a PNG (or any format SDL2_image knows); nothing, with one log line naming the file, when it
  /// cannot be read.
  static std::optional<Image> load(const std::filesystem::path& file, Log& log);
  /// Writes a PNG; false, with one line to `log`, when it cannot be written.
  bool savePng(const std::filesystem::path& file, Log& log) const;

  int width() const { return width_; }
  int height() const { return height_; }
  /// The pixel at column x, row y (both from the top left, inside the image) as 0..1 channels.
  Color pixel(int x, int y) const;
  /// The pixel packed as 0xRRGGBBAA.
  std::uint32_t rgba(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  /// width * height * 4 bytes, R G B A per pixel.
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace dw
