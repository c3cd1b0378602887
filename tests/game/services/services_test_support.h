#pragma once
// Shared pieces of the service tests: a folder of their own, the log lines said, and one run of the game
// at a fixed wall clock with the program's stores handed over as the program does.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs_database.h"
#include "engine/runtime/engine.h"
#include "tests/support/scratch.h"
#include "platform/device/wall_clock.h"
#include "platform/host/service_host.h"

namespace services_test {

using dw::test::LogCapture;
using dw::test::TempDir;

/// A test that starts from a fresh install: a data folder of its own, the log lines said while it runs,
/// and the preferences file in that folder, made in that order.
class FreshInstallTest : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  dw::PrefsDatabase prefs{dir.path(), logs.log()};
};

/// The instant of a local date and time at `utcOffsetSeconds` east of UTC; `millis` within the second.
dw::WallTime localTime(int year, unsigned month, unsigned day, int hour, int minute, int second, int millis,
                       int utcOffsetSeconds);

/// One start of the game: its own engine, the device's clock and the host's wall clock both reading
/// `clock`, the stand-ins' files in `dataDir`, the stores of `prefs` given to GameStores, and lines to `log`.
struct GameStart {
  GameStart(dw::Log& log, const std::filesystem::path& dataDir, dw::PrefsDatabase* prefs,
            std::shared_ptr<dw::FixedWallClock> clock);
  dw::Engine engine;
  dw::platform::ServiceHost& host;
  /// The object the game-wide components go on.
  dw::Object& services;
};

/// Lines of a text file.
std::vector<std::string> readLines(const std::filesystem::path& file);

}  // namespace services_test
