#pragma once
// Fonts by name from the content's fonts folder, opened once per pixel size, and text rendered with them.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/image.h"

namespace dw::ui {

enum class LineAlign { Left, Centre, Right };

/// Owned by the interface; keeps SDL_ttf started while it lives.
class Fonts {
 public:
  /// Missing and unreadable fonts are told to `log`, which must outlive this.
  Fonts(std::filesystem::path folder, Log& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  void setFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const;

  /// `text` (UTF-8) in white with coverage as alpha, `pixels` high, broken into lines no wider than
  /// `wrapWidth` pixels (0: only at line breaks), lines placed by `align`. Empty for empty text, and when
  /// the font cannot be had (logged once per font name).
  Image render(std::string_view font, int pixels, std::string_view text, int wrapWidth, LineAlign align);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dw::ui
