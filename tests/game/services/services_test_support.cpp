/*
 * Gives the service tests their fixtures: exact instants built from local dates, a started game
 * and the lines of a written file. A start puts the data folder and the same fixed time into both
 * host and device, then hands over the stores when there are any, so what a test reads back
 * depends on its inputs alone.
 */
#include "tests/game/services/services_test_support.h"

#include <fstream>

#include "engine/core/log.h"
#include "game/services/game_stores.h"
#include "platform/device/device.h"

using namespace dw::game;

namespace services_test {

dw::WallTime localTime(int year, unsigned month, unsigned day, int hour, int minute, int second, int millis,
                       int utcOffsetSeconds) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  // Subtracting the offset turns local time into UTC: 09:00 at 32400 seconds east becomes 00:00
  // UTC.
  return time_point_cast<dw::WallTime::duration>(date + hours(hour) + minutes(minute) + seconds(second) +
                                                 milliseconds(millis) - seconds(utcOffsetSeconds));
}

GameStart::GameStart(dw::Log& log, const std::filesystem::path& dataDir, dw::PrefsDatabase* prefs,
                     std::shared_ptr<dw::FixedWallClock> clock)
    : engine(log), host(dw::platform::ServiceHost::of(engine)), services(engine.scene().createObject("Services")) {
  host.setDataDir(dataDir);
  // Read before the clock is moved into the device below; a null clock would already fail here.
  host.setWallNow(clock->now());
  dw::DeviceSettings device;
  device.dataDir = dataDir;
  dw::Device::install(engine, device, std::move(clock));
  if (prefs) GameStores::of(engine).set(*prefs);
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace services_test
