#pragma once
// Shared pieces of the stand-in tests: a data folder of their own, the log lines said, a canvas that
// records what overlays draw, and an engine with its host set up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "tests/support/scratch.h"
#include "platform/host/service_host.h"
#include "platform/overlay/screen_overlays.h"

namespace dw::platform::test {

using dw::test::LogCapture;
using dw::test::TempDir;

/// Records what an overlay draws.
class RecordingCanvas : public OverlayCanvas {
 public:
  struct Text {
    std::string text;
    ScreenRect box;
  };
  std::vector<ScreenRect> rects;
  std::vector<Text> texts;
  void fillRect(const ScreenRect& rect, const Color&) override { rects.push_back(rect); }
  void drawText(std::string_view text, const ScreenRect& box, float, const Color&) override {
    texts.push_back({std::string(text), box});
  }
  std::vector<std::string> textList() const;
};

/// The instant tests start their wall clock at: 2025-03-01 12:00:00 UTC.
WallTime testEpoch();

/// An engine whose stand-ins keep their files in a folder of their own and whose wall clock starts at
/// testEpoch() plus `wallOffset`.
struct ServicesEnv {
  /// The engine writes to `log`, which must outlive it.
  ServicesEnv(Log& log, const std::filesystem::path& dataDir, std::chrono::seconds wallOffset = {});
  Engine engine;
  ServiceHost& host;
};

/// Lines of a text file.
std::vector<std::string> readLines(const std::filesystem::path& file);

/// Presses and releases the pointer at `pixel` between two frames, as a quick tap does, and runs a frame.
void tap(Engine& engine, const Vec2& pixel);

}  // namespace dw::platform::test
