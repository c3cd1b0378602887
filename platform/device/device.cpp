/*
 * Keeps the settings, a clock and a cached identifier in one object per engine, and passes each
 * question to the helper that answers it. install() changes that object in place, so a reference
 * from of() sees the new settings, while a string reference from uniqueId() sees its text cleared.
 */
#include "platform/device/device.h"

#include "engine/core/data_dir.h"
#include "engine/runtime/engine.h"
#include "platform/device/device_id.h"
#include "platform/device/locale_region.h"

namespace dw {

std::string_view buildAppId() { return DW_APP_ID; }

Device& Device::of(Engine& engine) { return engine.extensions().get<Device>(engine.log()); }

Device& Device::install(Engine& engine, DeviceSettings settings, std::shared_ptr<const WallClock> clock) {
  Device& device = of(engine);
  device.settings_ = std::move(settings);
  device.clock_ = clock ? std::move(clock) : systemWallClock();
  device.uniqueId_.clear();  // the data folder or machine file may have changed
  return device;
}

Device::Device(Log& log, DeviceSettings settings, std::shared_ptr<const WallClock> clock)
    : log_(log), settings_(std::move(settings)), clock_(clock ? std::move(clock) : systemWallClock()) {}

std::string Device::appId() const { return settings_.appId.empty() ? std::string(buildAppId()) : settings_.appId; }

// An empty cache means not loaded yet; after a load, later calls skip the files until install()
// clears it.
const std::string& Device::uniqueId() {
  if (uniqueId_.empty())
    uniqueId_ = loadDeviceId(settings_.machineIdFile, settings_.dataDir.empty() ? dataDir() : settings_.dataDir, appId(), log_);
  return uniqueId_;
}

std::string Device::regionCode() const { return localeRegionCode(); }

// The dw:: prefix is needed because the member of the same name hides the free function.
std::int64_t Device::unixSeconds() const { return dw::unixSeconds(*clock_); }

std::string Device::utcDateText() const { return dw::utcDateText(*clock_); }

LocalDateTime Device::localDateTime() const { return dw::localDateTime(*clock_); }

}  // namespace dw
