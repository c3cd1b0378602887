/*
 * Turns text into white images through SDL_ttf. A render looks up its font by name and pixel size,
 * opening the file on first use, and copies the resulting surface into an Image. Failed lookups
 * are cached like open fonts, until the folder changes.
 */
#include "engine/ui/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/surface_image.h"

namespace dw::ui {

struct Fonts::Impl {
  std::filesystem::path folder;
  Log* log = nullptr;  // the interface's engine's
  bool started = false;
  std::map<std::pair<std::string, int>, TTF_Font*, std::less<>> open;  // null: known to be missing
  // Names already logged, so a bad font asked for at several sizes is reported once.
  std::set<std::string, std::less<>> reported;

  void closeAll() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    open.clear();
  }

  TTF_Font* get(std::string_view name, int pixels) {
    std::pair<std::string, int> key{std::string(name), pixels};
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* font = nullptr;
    std::filesystem::path file = folder / std::filesystem::path(name);
    // "Title" becomes "Title.ttf", while a name with a dot, such as "Title.otf", is used as given.
    if (!file.has_extension()) file += ".ttf";
    std::error_code ec;
    if (!started) {
      // Already logged when SDL_ttf refused to start.
    } else if (!std::filesystem::is_regular_file(file, ec)) {
      if (reported.insert(std::string(name)).second)
        log->write("Font \"" + std::string(name) + "\" not found at " + file.string() + ": its text is not drawn");
    } else {
      font = TTF_OpenFont(file.string().c_str(), pixels);
      if (!font && reported.insert(std::string(name)).second)
        log->write("Font " + file.string() + " cannot be read: " + TTF_GetError());
    }
    // A null is stored too, so later calls at this size skip the disk.
    open.emplace(std::move(key), font);
    return font;
  }
};

Fonts::Fonts(std::filesystem::path folder, Log& log) : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(folder);
  impl_->log = &log;
  impl_->started = TTF_Init() == 0;
  if (!impl_->started) impl_->log->write(std::string("No text: SDL_ttf cannot start: ") + TTF_GetError());
}

Fonts::~Fonts() {
  // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  impl_->closeAll();
  if (impl_->started) TTF_Quit();
}

void Fonts::setFolder(std::filesystem::path folder) {
  // Cached fonts and remembered failures belong to the old folder; the next render looks in the
  // new one.
  impl_->closeAll();
  impl_->reported.clear();
  impl_->folder = std::move(folder);
}

const std::filesystem::path& Fonts::folder() const { return impl_->folder; }

Image Fonts::render(std::string_view font, int pixels, std::string_view text, int wrapWidth, LineAlign align) {
  if (text.empty() || pixels < 1) return {};
  TTF_Font* f = impl_->get(font, pixels);
  if (!f) return {};
  // Alignment is state of the cached font, which calls share, so it is set before each render.
  TTF_SetFontWrappedAlign(f, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == LineAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
  const std::string s(text);
  // A negative width would become a huge Uint32, so it is clamped to 0.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(std::max(0, wrapWidth)));
  if (!rendered) {
    impl_->log->write(std::string("Text cannot be drawn: ") + TTF_GetError());
    return {};
  }
  Image out = dw::imageFromSurface(rendered);
  SDL_FreeSurface(rendered);
  return out;
}

}  // namespace dw::ui
