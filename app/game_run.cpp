#include "app/game_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <tuple>

#include "app/autoplay.h"
#include "app/clear_shown_crash.h"
#include "app/demo/demo_components.h"
#include "app/drop_record.h"
#include "app/frame_record.h"
#include "app/frame_size.h"
#include "app/framing_record.h"
#include "app/outcome_quit.h"
#include "app/output_files.h"
#include "app/overlay_painter.h"
#include "app/pictured_frames.h"
#include "app/run_loop.h"
#include "engine/app/script_player.h"
#include "engine/app/trace.h"
#include "engine/audio/audio_device.h"
#include "engine/core/data_dir.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_database.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_loading.h"
#include "engine/runtime/startup.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/flow/stage_swap.h"
#include "game/publisher/velloch.h"
#include "game/services/game_stores.h"
#include "game/world/world_components.h"
#include "platform/ads/ad_network.h"
#include "platform/device/device.h"
#include "platform/host/service_host.h"
#include "platform/notifications/local_notifications.h"
#include "platform/overlay/screen_overlays.h"
#include "platform/review/review_service.h"

using namespace dw::game;

namespace dw {
namespace {

namespace fs = std::filesystem;

// A headless run without a bound of its own: 5 s, or 10 s after the script's last move, or a frame past
// its last screenshot, whichever is latest.
constexpr double headlessSeconds = 5;
constexpr double secondsAfterLastPlay = 10;
constexpr double secondsAfterLastScreenshot = 0.05;

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The window, or the headless frame; a window that cannot open leaves the run headless. `opt.headless`
// and `shown` end up as the run really is.
std::unique_ptr<Display> openDisplay(PlayOptions& opt, DisplayOptions& shown, Log& log) {
  if (!opt.headless && !hasDisplay()) opt.headless = true;
  // Nobody listens to a headless run: skip probing sound cards (and their noise on standard error).
  if (opt.headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  shown.headless = opt.headless;
  std::tie(shown.width, shown.height) = *parseFrameSize(opt.size);
  shown.fullscreen = opt.fullscreen;
  std::unique_ptr<Display> display = Display::open(log, shown);
  if (!display && !opt.headless) {
    log.write("No window could be opened: running headless");
    opt.headless = shown.headless = true;
    display = Display::open(log, shown);
  }
  return display;
}

// The phone's services and the game's stores, the --stage shortcut, the publisher's package and the
// trace. False when the run cannot go on (the reason is logged).
bool wireServices(Engine& engine, PrefsDatabase& prefs, const PlayOptions& opt, const fs::path& dataDir) {
  DeviceSettings device;
  device.platform = *parsePlatform(opt.platform);
  device.dataDir = dataDir;
  Device::install(engine, device);
  platform::ServiceHost::of(engine).setDataDir(dataDir);
  // The game's components reach the program's one pair of stores through the engine.
  GameStores::of(engine).set(prefs);
  if (opt.stage >= 0) {
    // A level designer's and a tester's shortcut: the run starts as if the player had reached the stage.
    prefs.scrambled().setInt(saved_keys::StageLevel, opt.stage);
    prefs.scrambled().setInt(saved_keys::FaceBookStageLevel, opt.stage + 1);
    if (!prefs.plain().save()) {
      engine.log().write("The progress for --stage could not be saved");
      return false;
    }
  }
  // The publisher's package starts from the start-up hook, before any scene, on the program's one store.
  // Only the game a person plays reports to the platform's endpoint unasked: tool and test runs must never
  // reach a report server someone else started there.
  Quorvane::VellochSettings publisher;
  const bool personPlays = !opt.headless && opt.script.empty() && !opt.autoplay;
  publisher.postReport = opt.reportUrl.empty() ? personPlays : opt.reportUrl != "none";
  if (opt.reportUrl != "none") publisher.reportUrl = opt.reportUrl;
  Quorvane::installVelloch(engine, prefs.plain(), publisher);
  return true;
}

// The trace a run was asked for, with the stage tools' lines. False when its file cannot be opened.
bool wireTrace(Engine& engine, const PlayOptions& opt) {
  Trace& trace = Trace::of(engine);
  if (!opt.trace.empty() && !trace.open(opt.trace)) return false;
  if (trace.isOpen()) {
    recordDropsOfEachStage(engine);
    recordFramingOfEachStage(engine);
    if (opt.frameTimes) recordFrameTimes(engine);
  }
  return true;
}

// The world's drawing, the interface and the platform's overlays over them. The painter is returned to
// be kept as long as the engine draws.
std::unique_ptr<OverlayPainter> wireDrawing(Engine& engine, Display* display, const PlayOptions& opt) {
  // After the script player (the pointer must come after it), overlays before the interface: an ad on
  // screen takes the pointer before any button sees it.
  platform::ScreenOverlays& overlays = platform::ScreenOverlays::of(engine);
  if (!display) return nullptr;
  ui::Interface& interface = ui::Interface::install(engine, opt.content);
  ScriptPlayer::of(engine).setButtonPresser(ui::pressButton);
  auto painter = std::make_unique<OverlayPainter>(*display, interface);
  RenderSystem::find(engine)->addOverlay([&overlays, display, p = painter.get()](Canvas& canvas) {
    overlays.setScreenSize(display->size());
    p->setCanvas(canvas);
    overlays.draw(*p);
  });
  return painter;
}

// The script player's view of the screen and of the stage shown.
void wireScript(Engine& engine, Display* display, const DisplayOptions& shown) {
  ScriptPlayer& player = ScriptPlayer::of(engine);
  player.setScreenSize([display, shown] { return display ? display->size() : Vec2(shown.width, shown.height); });
  player.setScreenshotTaker([display](const std::string& file) { return display && display->screenshot(file); });
  // "Stage/..." in a script is the stage shown, so a stage's scripts hold wherever the stage is listed.
  player.setPathRoot("Stage", [&engine]() -> Object* {
    const StageManager* stages = StageManager::instance(engine);
    const Object* list = stages ? stages->stageList.get() : nullptr;
    for (std::size_t i = 0; list && i < list->childCount(); ++i)
      if (list->child(i)->activeSelf()) return list->child(i);
    return nullptr;
  });
}

// The run's script and screenshot, and the bound of a headless run. The exit code when the run cannot go
// on (the reason is logged).
std::optional<int> loadScript(Engine& engine, PlayOptions& opt) {
  ScriptPlayer& player = ScriptPlayer::of(engine);
  // Scripts cannot press an ad's close button: in scripted runs ads and dialogs close as a player would.
  if (!opt.script.empty() || opt.autoplay) {
    platform::AdNetwork::of(engine).settings().interstitialAutoCloseSeconds = 3.5;
    platform::ReviewService::of(engine).settings().autoCloseSeconds = 2;
  }
  try {
    if (!opt.script.empty()) player.load(opt.script);
  } catch (const ScriptError& e) {
    engine.log().write(e.what());
    return 2;
  }
  if (!opt.screenshot.empty()) {
    ScriptAction a;
    a.kind = ScriptAction::Kind::Screenshot;
    a.at = opt.screenshotAt;
    a.path = opt.screenshot;
    player.add(a);
  }
  for (const ScriptAction& a : player.actions()) {
    if (a.kind != ScriptAction::Kind::Screenshot) continue;
    if (const std::string why = whyNotWritable(a.path); !why.empty()) {
      engine.log().write("Screenshot " + a.path + " cannot be written: " + why);
      return 2;
    }
  }
  // Nobody watches a headless run, so it always ends: at the script's own bound, else a while after its
  // last move (the water flows on), and never before its last screenshot. The autoplay ends by itself.
  if (opt.headless && opt.seconds < 0 && !opt.autoplay) {
    opt.seconds = player.seconds().value_or(
        std::max({headlessSeconds, player.lastPlayAt().value_or(-1e9) + secondsAfterLastPlay,
                  player.lastScreenshotAt().value_or(-1e9) + secondsAfterLastScreenshot}));
  }
  return std::nullopt;
}

// The tools that drive or end a run, each made after what it needs and ended before the engine.
struct RunTools {
  std::unique_ptr<Autoplay> autoplay;
  std::unique_ptr<OutcomeQuit> outcomeQuit;
  std::unique_ptr<ClearShownCrash> clearShownCrash;
};

RunTools makeTools(Engine& engine, const PlayOptions& opt) {
  RunTools tools;
  // Made after the script player, which it drives.
  if (opt.autoplay)
    tools.autoplay = std::make_unique<Autoplay>(engine, fs::path(opt.content) / "stages", opt.headless,
                                                opt.autoplayTo > 0 ? std::optional<int>(opt.autoplayTo) : std::nullopt,
                                                std::cout);
  if (opt.quitAtOutcome) tools.outcomeQuit = std::make_unique<OutcomeQuit>(engine);
  // After the render system: its step must come after the frame is presented.
  if (opt.crashAtClearShown) tools.clearShownCrash = std::make_unique<ClearShownCrash>(engine);
  return tools;
}

// The first scene, with --stage-file's stage swapped into every scene with a stage list. Throws
// SceneLoadError for a scene or stage file that does not load.
void loadFirstScene(Engine& engine, const PlayOptions& opt) {
  SceneLoading& scenes = SceneLoading::of(engine);
  scenes.setContentDir(opt.content);
  if (!opt.stageFile.empty()) {
    // Read once before any scene, so a stage file that does not load stops the run like a bad scene.
    scenes.loader().loadPrefab(opt.stageFile);
    // Every scene with a stage list gets it, the game scene reached through the splash included.
    engine.addSceneObserver([&engine, &scenes, opt](Scene& scene) {
      const StageManager* stages = StageManager::instance(engine);
      Object* list = stages ? stages->stageList.get() : nullptr;
      if (!list) return;
      const std::size_t index = static_cast<std::size_t>(std::max(opt.stage, 0));
      if (index >= list->childCount())
        throw SceneLoadError(opt.stageFile, "", "the scene has no stage " + std::to_string(index) + " to replace");
      replaceStage(scene, *list, index, scenes.loader().loadPrefab(opt.stageFile));
    });
  }
  scenes.load(opt.scene);
  if (opt.debugMenu) {
    // The splash keeps it across the change to the game scene (DonDestroyObj).
    if (Object* menu = engine.scene().findPath("Debug Menu")) menu->setActive(true);
    else engine.log().write("--debug-menu: the scene " + opt.scene + " has no \"Debug Menu\"");
  }
}

}  // namespace

int runGame(PlayOptions opt) {
  const fs::path dataDir = dw::dataDir(opt.dataDir.empty() ? std::nullopt : std::optional<fs::path>(opt.dataDir));
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  // The program's log, declared first: the display and the saved state, made before the engine, write to it too.
  Log log;
  if (!log.openFile(dataDir / "driftwake.log")) log.write("Log file cannot be opened in " + dataDir.string());

  // The display is declared before the engine: it must outlive everything that draws.
  DisplayOptions shown;
  std::unique_ptr<Display> display = openDisplay(opt, shown, log);
  catchStopSignals();

  PrefsDatabase prefs(dataDir, log);
  Engine engine(log);
  registerGameComponents(engine.components());
  registerDemoComponents(engine.components());
  if (!wireServices(engine, prefs, opt, dataDir)) return 1;
  if (!wireTrace(engine, opt)) return 2;
  Trace& trace = Trace::of(engine);
  auto finish = [&](int code) {
    trace.record("exit", {{"code", code}});
    return code;
  };
  if (display) {
    RenderSystem& render = RenderSystem::install(engine, *display, opt.content);
    // Trigger volumes (clear points, loss zones, fail lines) are never drawn in play.
    render.setHidden([](const Object& o) {
      const auto colliders = o.getComponents<Collider>();
      return !colliders.empty() &&
             std::all_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger(); });
    });
  }
  wireScript(engine, display.get(), shown);
  const std::unique_ptr<OverlayPainter> painter = wireDrawing(engine, display.get(), opt);
  // Made at start-up, so notifications that come due while the game runs show as toasts.
  platform::LocalNotifications::of(engine);
  if (auto code = loadScript(engine, opt)) return finish(*code);
  if (opt.drawOnlyPictured && opt.headless && display)
    drawOnlyPicturedFrames(engine, *RenderSystem::find(engine), ScriptPlayer::of(engine));
  const RunTools tools = makeTools(engine, opt);

  AudioDevice::of(engine).setContentDir(opt.content);
  runStartupHooks(engine);
  try {
    loadFirstScene(engine, opt);
    if (opt.headless || !display) runHeadless(engine, opt.seconds, opt.realtime);
    else runWindow(engine, *display, opt.seconds);
  } catch (const SceneLoadError& e) {
    log.write(e.what());
    return finish(2);
  } catch (const std::exception& e) {
    log.write(std::string("Stopped by an error: ") + e.what());
    return finish(1);
  }
  if (!engine.quitting()) engine.quit();
  // Each action not done was logged as it failed (or just now, for screenshots the run did not reach).
  return finish(ScriptPlayer::of(engine).endRun() > 0 ? 1 : 0);
}

}  // namespace dw
