/*
 * Converts between platforms and their two spellings, one for settings and one for messages.
 * Parsing is exact, so the display name "Android" gives no value.
 */
#include "platform/device/platform.h"

namespace dw {

std::optional<Platform> parsePlatform(std::string_view name) {
  if (name == "android") return Platform::Android;
  if (name == "ios") return Platform::Ios;
  if (name == "desktop") return Platform::Desktop;
  return std::nullopt;
}

std::string_view platformName(Platform platform) {
  switch (platform) {
    case Platform::Android: return "android";
    case Platform::Ios: return "ios";
    // Without a default label, compilers can warn when a new platform is not handled here.
    case Platform::Desktop: break;
  }
  return "desktop";
}

std::string_view platformDisplayName(Platform platform) {
  switch (platform) {
    case Platform::Android: return "Android";
    case Platform::Ios: return "iOS";
    case Platform::Desktop: break;
  }
  return "Desktop";
}

bool isPhone(Platform platform) { return platform == Platform::Android || platform == Platform::Ios; }

}  // namespace dw
