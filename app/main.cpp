// The driftwake program: reads the command line, opens the data folder, loads a scene and runs the loop.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/demo/demo_components.h"
#include "engine/core/data_dir.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_database.h"
#include "engine/runtime/engine.h"
#include "engine/camera/camera.h"
#include "engine/runtime/scene_loading.h"
#include "engine/runtime/startup.h"

namespace {

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Driftwake"};
  std::string dataDirArg, contentArg = DW_CONTENT_DIR, sceneArg = "demo";
  bool headless = false;
  double seconds = 3;
  cli.add_option("--data-dir", dataDirArg, "folder for saved state and the log (default $XDG_DATA_HOME/driftwake)");
  cli.add_option("--content", contentArg, "content folder holding scenes, stages and prefabs")->capture_default_str();
  cli.add_option("--scene", sceneArg, "scene to open: a name under content/scenes/ or a .json file")->capture_default_str();
  cli.add_flag("--headless", headless, "run without a window, in fixed steps of 1/60 s");
  cli.add_option("--seconds", seconds, "how long a headless run lasts, in seconds of game time")->capture_default_str();
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path dataDir =
      dw::dataDir(dataDirArg.empty() ? std::nullopt : std::optional<std::filesystem::path>(dataDirArg));
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (!dw::openLogFile(dataDir / "driftwake.log")) dw::log("Log file cannot be opened in " + dataDir.string());

  if (!headless && !hasDisplay()) headless = true;
  if (!headless) {
    // Until the window exists the demo runs headless even with a display.
    dw::log("No window drawing yet: running headless");
    headless = true;
  }

  dw::PrefsDatabase prefs(dataDir);
  dw::registerCameraComponents();
  dw::registerDemoComponents();
  dw::Engine engine;
  dw::runStartupHooks(engine);
  dw::SceneLoading& scenes = dw::SceneLoading::of(engine);
  scenes.setContentDir(contentArg);
  try {
    scenes.load(sceneArg);
    engine.runFor(seconds);
  } catch (const dw::SceneLoadError& e) {
    dw::log(e.what());
    return 2;
  }
  engine.quit();
  return 0;
}
