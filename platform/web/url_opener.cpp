/*
 * Lets a URL through to a replaceable launcher only when its scheme is on a short list and it has
 * no spaces or control characters. UrlOpener::open() logs a shortened form of what it refuses and
 * otherwise returns the launcher's answer. The default launcher goes through SDL and logs its own
 * failures.
 */
#include "platform/web/url_opener.h"

#include <SDL.h>

#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace dw {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// What a log line may show of a refused URL: its start, without anything that could break the line.
std::string shown(std::string_view url) {
  std::string out;
  // The limit counts bytes, and substr simply stops at the end of a shorter URL.
  for (char c : url.substr(0, 80)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return url.size() > 80 ? out + "..." : out;
}

}  // namespace

UrlLauncher systemUrlLauncher(Log& log) {
  return [&log](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log.write(std::string("url: the desktop could not open it: ") + SDL_GetError());
    return false;
  };
}

bool isOpenableUrl(std::string_view url) {
  static constexpr std::array<std::string_view, 4> schemes = {"http://", "https://", "market://", "itms-apps://"};
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  for (std::string_view scheme : schemes)
    if (startsWithNoCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

UrlOpener& UrlOpener::of(Engine& engine) { return engine.extensions().get<UrlOpener>(engine); }

UrlOpener::UrlOpener(Engine& engine) : log_(engine.log()), launcher_(systemUrlLauncher(engine.log())) {}

bool UrlOpener::open(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log_.write("url: refused to open \"" + shown(url) + "\": only http, https, market and itms-apps links are opened");
    return false;
  }
  // Calling an empty std::function would throw, so an unset launcher counts as a failure to open.
  return launcher_ && launcher_(std::string(url));
}

}  // namespace dw
