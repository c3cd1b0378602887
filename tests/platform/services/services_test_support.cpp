/*
 * Bodies of the shared service-test helpers: ServicesEnv gives the engine's host its data folder
 * and a wall clock set from testEpoch(), and tap() queues a press and a release before running the
 * one frame that has to handle both.
 */
#include "tests/platform/services/services_test_support.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/input/pointer.h"

namespace dw::platform::test {

std::vector<std::string> RecordingCanvas::textList() const {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(t.text);
  return out;
}

WallTime testEpoch() { return fromUnixMillis(1740830400000LL); }

// `host` is taken from `engine`, so the engine must stay the member declared first.
ServicesEnv::ServicesEnv(Log& log, const std::filesystem::path& dataDir, std::chrono::seconds wallOffset)
    : engine(log), host(ServiceHost::of(engine)) {
  host.setDataDir(dataDir);
  host.setWallNow(testEpoch() + wallOffset);
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

void tap(Engine& engine, const Vec2& pixel) {
  Pointer::of(engine).press(pixel);
  Pointer::of(engine).release(pixel);
  engine.frame(1.0 / 60);
}

}  // namespace dw::platform::test
