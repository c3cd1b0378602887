#pragma once
// Opening a web page or a store page outside the game. Only http, https and the two store schemes
// ("market://" on Android, "itms-apps://" on iOS) are ever handed on; anything else is refused with one
// log line. On a desktop the page opens in the desktop's browser (SDL_OpenURL, which starts the opener
// directly, never through a shell); the store schemes open only where the desktop has a handler for them.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/extensions.h"

namespace dw {

class Engine;
class Log;

/// What actually opens an allowed URL; true when it was handed on. Tests put a recorder here.
using UrlLauncher = std::function<bool(const std::string& url)>;

/// The launcher of this build: SDL_OpenURL, telling `log` (which must outlive it) when the desktop fails.
UrlLauncher systemUrlLauncher(Log& log);

/// True for a URL of an allowed scheme (matched regardless of case) with something after "://", and no
/// spaces or control characters.
bool isOpenableUrl(std::string_view url);

/// The engine's URL opener.
class UrlOpener : public Extension {
 public:
  /// The engine's opener, made with the system launcher on first use.
  static UrlOpener& of(Engine& engine);

  explicit UrlOpener(Engine& engine);
  /// Replaces the launcher (tests inject one so that nothing really opens).
  void setLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

  /// Opens `url` when isOpenableUrl; false with one log line when refused or when the launcher fails.
  bool open(std::string_view url);

 private:
  Log& log_;  // the engine's
  UrlLauncher launcher_;
};

}  // namespace dw
