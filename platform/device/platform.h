#pragma once
// Which phone the game believes it runs on. Desktop is the real one; the other two are rehearsals, so
// that every value that differs by platform can be tried on a desktop (the program's --platform).

#include <optional>
#include <string_view>

namespace dw {

/// The platform whose behaviour the services follow.
enum class Platform {
  Android,  ///< rehearsal of an Android phone
  Ios,      ///< rehearsal of an iPhone
  Desktop,  ///< the real platform of this build; the game calls it "elsewhere" (editor, desktop)
};

/// Reads the spelling of the --platform setting: "android", "ios" or "desktop" (exactly, lower case);
/// anything else gives no value.
std::optional<Platform> parsePlatform(std::string_view name);

/// The --platform spelling of `platform`: "android", "ios" or "desktop".
std::string_view platformName(Platform platform);

/// The name people read in messages: "Android", "iOS" or "Desktop".
std::string_view platformDisplayName(Platform platform);

/// True on Android and iOS: the platforms with a store, an advertising identifier and the publisher's servers.
bool isPhone(Platform platform);

}  // namespace dw
