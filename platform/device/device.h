#pragma once
// The device the game runs on, as one service of the engine: the platform it follows, the app's and the
// device's identifiers, the locale's region, and calendar time.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/extensions.h"
#include "platform/device/device_settings.h"
#include "platform/device/wall_clock.h"

namespace dw {

class Engine;
class Log;

/// The app identifier of this build (the build setting DW_APP_ID).
std::string_view buildAppId();

/// The device of one engine. Values are read when asked; the device identifier is worked out on first use.
class Device : public Extension {
 public:
  /// The engine's device, made with default settings (a desktop) on first use.
  static Device& of(Engine& engine);
  /// Sets up the engine's device (made now, or changed if already made); `clock` null means the machine's.
  static Device& install(Engine& engine, DeviceSettings settings, std::shared_ptr<const WallClock> clock = nullptr);

  /// A device of its own, outside any engine (tests, tools), telling `log` (which must outlive it) what went
  /// wrong with its identifier; `clock` null means the machine's.
  explicit Device(Log& log, DeviceSettings settings = {}, std::shared_ptr<const WallClock> clock = nullptr);

  /// The settings it was made or installed with.
  const DeviceSettings& settings() const { return settings_; }
  /// The platform every platform-dependent value follows.
  Platform platform() const { return settings_.platform; }
  /// The app's identifier (package name): the setting, else the build's.
  std::string appId() const;
  /// The device's unique identifier (see loadDeviceId): an upper-case UUID, stable for the machine and data folder.
  const std::string& uniqueId();
  /// The region of the device's locale ("US"; "ZZ" when the locale names none), read from the environment now.
  std::string regionCode() const;

  /// The calendar clock; valid as long as this device.
  const WallClock& clock() const { return *clock_; }
  /// Whole Unix seconds now.
  std::int64_t unixSeconds() const;
  /// Today's UTC date as the report's short date text, "YYYY-MM-DD".
  std::string utcDateText() const;
  /// The local date and time now, with the time zone's offset.
  LocalDateTime localDateTime() const;

 private:
  Log& log_;
  DeviceSettings settings_;
  std::shared_ptr<const WallClock> clock_;
  std::string uniqueId_;  // empty until first asked
};

}  // namespace dw
