#pragma once
// Everything about the device that a run may set: which platform to follow, where the made device
// identifier lives, and how the advertising identifier answers. Defaults are those of a plain desktop run.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/platform.h"

namespace dw {

/// How the advertising-identifier request behaves. Phones answer; a desktop refuses at once.
struct AdvertisingIdSettings {
  /// Whether the request is answered; unset follows the platform (phones answer, desktop refuses).
  std::optional<bool> answers;
  /// The identifier answered; empty gives a stand-in that is stable for the device (an upper-case UUID,
  /// all zeros when tracking is off, as phones answer then).
  std::string identifier;
  /// The tracking flag answered: whether the user allows tracking with the identifier.
  bool trackingEnabled = true;
  /// Frames after the request at which the answer arrives; at least 1, so never inside the request.
  int answerAfterFrames = 1;
};

/// The device of one run.
struct DeviceSettings {
  /// The platform every platform-dependent value follows (the program's --platform).
  Platform platform = Platform::Desktop;
  /// The app's identifier (its package name on the stores); empty means the build setting DW_APP_ID.
  std::string appId;
  /// Folder where a made device identifier is kept; empty means the game's data folder (dw::dataDir()).
  std::filesystem::path dataDir;
  /// The machine's identity that the device identifier is derived from when it is readable.
  std::filesystem::path machineIdFile = "/etc/machine-id";
  AdvertisingIdSettings advertisingId;
};

}  // namespace dw
