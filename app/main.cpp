// The driftwake program: reads the command line, opens the data folder, loads a scene and runs the loop.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "app/autoplay.h"
#include "app/child_runs.h"
#include "app/content_dir.h"
#include "app/demo/demo_components.h"
#include "app/drop_record.h"
#include "app/clear_shown_crash.h"
#include "app/frame_record.h"
#include "app/framing_record.h"
#include "app/frame_size.h"
#include "app/outcome_quit.h"
#include "app/output_files.h"
#include "app/overlay_painter.h"
#include "app/pictured_frames.h"
#include "app/sheet.h"
#include "app/stage_list.h"
#include "app/stage_range.h"
#include "app/verify.h"
#include "app/version.h"
#include "app/whole_number.h"
#include "engine/app/script_player.h"
#include "engine/app/trace.h"
#include "engine/app/window_input.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/data_dir.h"
#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_components.h"
#include "engine/prefs/prefs_database.h"
#include "engine/render/display.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_loading.h"
#include "engine/runtime/startup.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface.h"
#include "game/flow/flow_components.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/flow/stage_swap.h"
#include "game/publisher/velloch.h"
#include "game/pieces/pieces_components.h"
#include "game/world/world_components.h"
#include "game/services/game_stores.h"
#include "game/services/service_components.h"
#include "engine/ui/interface_components.h"
#include "platform/ads/ad_network.h"
#include "platform/analytics/events_report.h"
#include "platform/device/device.h"
#include "platform/host/service_host.h"
#include "platform/notifications/local_notifications.h"
#include "platform/notifications/notification_schedule.h"
#include "platform/overlay/screen_overlays.h"
#include "platform/review/review_service.h"
#include "platform/report/report_server.h"

namespace {

// A headless run without a bound of its own: 5 s, or 10 s after the script's last move, or a frame past
// its last screenshot, whichever is latest.
constexpr double kHeadlessSeconds = 5;
constexpr double kSecondsAfterLastPlay = 10;
constexpr double kSecondsAfterLastScreenshot = 0.05;

// Set from a signal handler; the loop turns it into a clean quit so progress is saved.
std::atomic<bool> stopRequested{false};

void onStopSignal(int) { stopRequested = true; }

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

struct Options {
  std::string dataDir, content, scene = "splash", script, trace, screenshot, platform = "desktop";
  std::string reportUrl;  // with --report-url: where this run's access report goes, or "none"
  std::string stageFile;  // with --stage-file: played in place of the scene's stage at --stage (or 0)
  bool headless = false, realtime = false, fullscreen = false;
  std::string size = "540x960";  // --size: the frame's pixels, and the aspect a window keeps
  bool debugMenu = false;  // with --debug-menu: the scene's "Debug Menu" is switched on
  bool autoplay = false;   // with --autoplay: each stage plays its solution, "Next" after each clear
  int autoplayTo = 0;      // with --autoplay-to: the running number whose clear ends the autoplay, 0: none
  bool quitAtOutcome = false;  // with --quit-at-outcome: the run ends at the first clear or failure
  bool frameTimes = false;  // with --frame-times: the trace gets a "frame" line per frame
  bool drawOnlyPictured = false;  // with --draw-only-pictured: a headless run draws only its screenshots' frames
  bool crashAtClearShown = false;  // with --crash-at-clear-shown: killed once the clear screen is first presented
  double seconds = -1, screenshotAt = 0;
  int stage = -1;  // with --stage: the stage index the run starts on
};

// Whether the run should stop before the next frame: a signal, or the --seconds limit reached.
bool timeToStop(dw::Engine& engine, const Options& opt) {
  return stopRequested || (opt.seconds >= 0 && engine.clock().time() >= opt.seconds - 1e-9);
}

// Headless: fixed steps of 1/fps as fast as the machine allows, or paced to the clock with --realtime.
void runHeadless(dw::Engine& engine, const Options& opt) {
  const int fps = engine.clock().targetFrameRate();
  auto next = std::chrono::steady_clock::now();
  while (!engine.quitting() && !timeToStop(engine, opt)) {
    engine.frame(1.0 / fps);
    if (opt.realtime) {
      next += std::chrono::microseconds(1'000'000 / fps);
      std::this_thread::sleep_until(next);
    }
  }
}

// A window: its events feed the pointer and the app's focus and pause; frames take the real time they
// took, paced to the target frame rate.
void runWindow(dw::Engine& engine, dw::Display& display, const Options& opt) {
  dw::WindowInput input(engine, display);
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitting() && !timeToStop(engine, opt)) {
    if (!input.pump()) break;
    const auto frameTime = std::chrono::microseconds(1'000'000 / engine.clock().targetFrameRate());
    std::this_thread::sleep_until(last + frameTime);
    const auto now = std::chrono::steady_clock::now();
    engine.frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Driftwake"};
  Options opt;
  cli.set_version_flag("--version", dw::versionLine());
  cli.add_option("--data-dir", opt.dataDir, "folder for saved state and the log (default $XDG_DATA_HOME/driftwake)");
  cli.add_option("--content", opt.content,
                 "content folder holding scenes, stages and prefabs (default: the one installed with the program)");
  cli.add_option("--scene", opt.scene, "scene to open: a name under content/scenes/ or a .json file")
      ->capture_default_str();
  cli.add_flag("--headless", opt.headless, "run without a display, in fixed steps as fast as the machine allows");
  cli.add_flag("--realtime", opt.realtime, "pace a headless run to the clock");
  cli.add_option("--size", opt.size, "frame size WxH in pixels: the headless frame, or the window's at start (its aspect is kept)")
      ->check(dw::frameSize())
      ->capture_default_str();
  cli.add_flag("--fullscreen", opt.fullscreen, "start the window full screen (F11 toggles it)");
  cli.add_flag("--debug-menu", opt.debugMenu, "show the debug overlay (shadows-only look, test card) of the splash scene");
  cli.add_option("--seconds", opt.seconds, "stop after this many seconds of game time, running the quit handlers");
  cli.add_option("--stage", opt.stage, "start on this stage index of the stage list, as if the progress had been saved there")
      ->check(dw::wholeNumber(0, 1'000'000));
  cli.add_option("--stage-file", opt.stageFile,
                 "play this stage file (under the content folder, or an absolute path) in place of the scene's "
                 "stage at --stage (default 0)");
  auto* scriptOpt = cli.add_option("--script", opt.script, "timed actions to play (docs/scripting.md)");
  auto* autoplayOpt = cli.add_flag("--autoplay", opt.autoplay, "play on from the saved stage by each stage's solution, as a demo")
      ->excludes(scriptOpt);
  cli.add_option("--autoplay-to", opt.autoplayTo, "with --autoplay: end it at the clear of this level (the number shown)")
      ->check(dw::wholeNumber(1, 1'000'000))
      ->needs(autoplayOpt);
  cli.add_flag("--quit-at-outcome", opt.quitAtOutcome, "end the run at the stage's first clear or failure (the stage tools' runs)");
  cli.add_flag("--draw-only-pictured", opt.drawOnlyPictured,
               "headless: draw only the frames the screenshots picture (the stage tools' runs)");
  cli.add_flag("--crash-at-clear-shown", opt.crashAtClearShown,
               "end the process as a kill would right after the first frame showing the clear screen is presented");
  auto* traceOpt = cli.add_option("--trace", opt.trace, "write one JSON line per notable happening to this file");
  cli.add_flag("--frame-times", opt.frameTimes, "add a \"frame\" line per frame to the trace: its real time by phase, in ms")
      ->needs(traceOpt);
  auto* shot = cli.add_option("--screenshot", opt.screenshot, "write a PNG of the frame at --at seconds");
  cli.add_option("--at", opt.screenshotAt, "seconds of game time of the --screenshot frame")->needs(shot);
  cli.add_option("--report-url", opt.reportUrl,
                 "post this run's access report to URL, or \"none\" (default: the platform's endpoint in a window "
                 "a person plays; none headless, scripted or in autoplay)")
      ->check(CLI::Validator(
          [](std::string& url) -> std::string {
            if (url == "none" || url.starts_with("http://") || url.starts_with("https://")) return {};
            return "expected an http:// or https:// URL or \"none\", found \"" + url + "\"";
          },
          "URL|none"));
  cli.add_option("--platform", opt.platform, "platform whose values the run follows: android, ios or desktop")
      ->check(CLI::IsMember({"android", "ios", "desktop"}))
      ->capture_default_str();

  // driftwake report-server: the local endpoint of the daily access report.
  dw::ReportServerSettings server;
  bool listReports = false;
  std::string reportDb;
  CLI::App* reportCmd = cli.add_subcommand("report-server", "serve the access-report endpoint on 127.0.0.1");
  reportCmd->add_option("--port", server.port, "port on the loopback address")
      ->check(dw::wholeNumber(0, 65535))
      ->capture_default_str();
  reportCmd->add_option("--db", reportDb, "SQLite file the reports are stored in");
  reportCmd->add_option("--fail", server.failFirst, "answer 500 to the first N posts")
      ->check(dw::wholeNumber(0, 1'000'000));
  reportCmd->add_flag("--list", listReports, "print the stored reports, one per line, and exit");

  // driftwake events / notifications: the desktop's views of what the stand-ins recorded.
  CLI::App* eventsCmd = cli.add_subcommand("events", "print the app events recorded in the data folder");
  CLI::App* notesCmd = cli.add_subcommand("notifications", "list pending and fired notifications");

  // driftwake verify / sheet: the stage tools, each stage played in a child run of this program.
  std::string verifyStages, sheetStages;  // empty: every stage of the stage list
  dw::VerifyOptions verify;
  verify.jobs = dw::defaultJobs();
  CLI::App* verifyCmd = cli.add_subcommand("verify", "check every stage's solution, no input and wrong moves");
  auto* verifyRange = verifyCmd->add_option(
      "--stages", verifyStages,
      "stage indices A-B (or one index); by default every stage of the stage list, each of which then needs a solution");
  verifyCmd->add_option("--stage-file", verify.stageFile,
                        "check this stage file alone, with the scripts beside it (NAME.solution.json, NAME.wrong*.json)")
      ->check(CLI::ExistingFile)
      ->excludes(verifyRange);
  verifyCmd->add_option("--jobs", verify.jobs, "runs at a time")->check(dw::wholeNumber(1, 64))->capture_default_str();
  verifyCmd->add_option("--solutions", verify.solutions, "folder of the stages' scripts (default: the stages folder)");
  dw::SheetOptions sheet;
  sheet.jobs = verify.jobs;
  CLI::App* sheetCmd = cli.add_subcommand("sheet", "one PNG with a thumbnail of every stage");
  sheetCmd->add_option("--out", sheet.out, "the PNG to write")->required();
  sheetCmd->add_option("--at", sheet.at, "seconds after the stage starts, with no input")
      ->check(CLI::NonNegativeNumber)->capture_default_str();
  sheetCmd->add_option("--stages", sheetStages, "stage indices A-B (or one index); by default every stage of the stage list");
  sheetCmd->add_option("--jobs", sheet.jobs, "runs at a time")->check(dw::wholeNumber(1, 64))->capture_default_str();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (*reportCmd) {
    if (!reportDb.empty()) server.file = reportDb;
    // It blocks SIGINT and SIGTERM and waits for them itself, so no handler is installed here.
    return listReports ? dw::listReports(server.file.empty() ? dw::defaultReportFile() : server.file, std::cout)
                       : dw::runReportServer(server);
  }

  if (opt.content.empty() && !*eventsCmd && !*notesCmd) {
    opt.content = dw::contentBeside(dw::ownExecutable()).string();
    if (opt.content.empty()) {
      std::cerr << "No content folder beside this program (share/driftwake); give one with --content DIR\n";
      return 2;
    }
  }

  // The stage tools and --stage address the stages of the game's stage list.
  std::optional<dw::StageList> stageList;
  if (*verifyCmd || *sheetCmd || opt.stage >= 0) {
    std::string error;
    stageList = dw::readStageList(opt.content, error);
    if (!stageList && (*verifyCmd || *sheetCmd)) {
      std::cerr << error << '\n';
      return 2;
    }
    if (stageList && opt.stage >= stageList->count()) {
      std::cerr << "--stage: the stage list has stages 0 to " << stageList->count() - 1 << ", found " << opt.stage << '\n';
      return 2;
    }
  }
  if (*verifyCmd || *sheetCmd) {
    const std::string& text = *verifyCmd ? verifyStages : sheetStages;
    std::optional<dw::StageRange> range;
    if (!text.empty() || *sheetCmd) {
      const int highest = stageList->count() - 1;
      range = dw::parseStageRange(text.empty() ? "0-" + std::to_string(highest) : text, highest);
      if (!range) {
        std::cerr << "--stages: expected A-B with 0 <= A <= B <= " << highest << ", found \"" << text << "\"\n";
        return 2;
      }
    }
    if (*sheetCmd) {
      sheet.content = opt.content;
      sheet.stages = *range;
      return dw::runSheet(sheet, std::cout);
    }
    verify.content = opt.content;
    verify.stages = range;
    verify.progress = ::isatty(STDOUT_FILENO);
    return dw::runVerify(verify, *stageList, std::cout);
  }

  const std::filesystem::path dataDir =
      dw::dataDir(opt.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(opt.dataDir));
  if (*eventsCmd) return dw::platform::printEvents(dataDir, std::cout);
  if (*notesCmd) return dw::platform::printNotifications(dataDir, std::cout);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (!dw::openLogFile(dataDir / "driftwake.log")) dw::log("Log file cannot be opened in " + dataDir.string());

  if (!opt.headless && !hasDisplay()) opt.headless = true;
  // Nobody listens to a headless run: skip probing sound cards (and their noise on standard error).
  if (opt.headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The display is declared before the engine: it must outlive everything that draws.
  dw::DisplayOptions shown;
  shown.headless = opt.headless;
  std::tie(shown.width, shown.height) = *dw::parseFrameSize(opt.size);
  shown.fullscreen = opt.fullscreen;
  std::unique_ptr<dw::Display> display = dw::Display::open(shown);
  if (!display && !opt.headless) {
    dw::log("No window could be opened: running headless");
    opt.headless = shown.headless = true;
    display = dw::Display::open(shown);
  }

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  dw::PrefsDatabase prefs(dataDir);
  registerGameComponents();
  dw::registerDemoComponents();
  dw::Engine engine;
  dw::DeviceSettings device;
  device.platform = *dw::parsePlatform(opt.platform);
  device.dataDir = dataDir;
  dw::Device::install(engine, device);
  dw::platform::ServiceHost::of(engine).setDataDir(dataDir);
  // The game's components reach the program's one pair of stores through the engine.
  GameStores::of(engine).set(prefs);
  if (opt.stage >= 0) {
    // A level designer's and a tester's shortcut: the run starts as if the player had reached the stage.
    prefs.scrambled().setInt(saved_keys::StageLevel, opt.stage);
    prefs.scrambled().setInt(saved_keys::FaceBookStageLevel, opt.stage + 1);
    if (!prefs.plain().save()) {
      dw::log("The progress for --stage could not be saved");
      return 1;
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
  dw::Trace& trace = dw::Trace::of(engine);
  if (!opt.trace.empty() && !trace.open(opt.trace)) return 2;
  if (trace.isOpen()) {
    dw::recordDropsOfEachStage(engine);
    dw::recordFramingOfEachStage(engine);
    if (opt.frameTimes) dw::recordFrameTimes(engine);
  }
  auto finish = [&](int code) {
    trace.record("exit", {{"code", code}});
    return code;
  };

  if (display) {
    dw::RenderSystem& render = dw::RenderSystem::install(engine, *display, opt.content);
    // Trigger volumes (clear points, loss zones, fail lines) are never drawn in play.
    render.setHidden([](const dw::Object& o) {
      const auto colliders = o.getComponents<dw::Collider>();
      return !colliders.empty() &&
             std::all_of(colliders.begin(), colliders.end(), [](const dw::Collider* c) { return c->isTrigger(); });
    });
  }
  dw::ScriptPlayer& player = dw::ScriptPlayer::of(engine);
  player.setScreenSize([&] { return display ? display->size() : dw::Vec2(shown.width, shown.height); });
  player.setScreenshotTaker([&](const std::string& file) { return display && display->screenshot(file); });
  // "Stage/..." in a script is the stage shown, so a stage's scripts hold wherever the stage is listed.
  player.setPathRoot("Stage", []() -> dw::Object* {
    const StageManager* stages = StageManager::instance();
    const dw::Object* list = stages ? stages->stageList.get() : nullptr;
    for (std::size_t i = 0; list && i < list->childCount(); ++i)
      if (list->child(i)->activeSelf()) return list->child(i);
    return nullptr;
  });
  // After the script player (the pointer must come after it), overlays before the interface: an ad on
  // screen takes the pointer before any button sees it.
  dw::platform::ScreenOverlays& overlays = dw::platform::ScreenOverlays::of(engine);
  std::unique_ptr<dw::OverlayPainter> painter;
  if (display) {
    dw::ui::Interface& interface = dw::ui::Interface::install(engine, opt.content);
    player.setButtonPresser(dw::ui::pressButton);
    painter = std::make_unique<dw::OverlayPainter>(*display, interface);
    dw::RenderSystem::find(engine)->addOverlay([&](dw::Canvas& canvas) {
      overlays.setScreenSize(display->size());
      painter->setCanvas(canvas);
      overlays.draw(*painter);
    });
  }
  // Scripts cannot press an ad's close button: in scripted runs ads and dialogs close as a player would.
  if (!opt.script.empty() || opt.autoplay) {
    dw::platform::AdNetwork::of(engine).settings().interstitialAutoCloseSeconds = 3.5;
    dw::platform::ReviewService::of(engine).settings().autoCloseSeconds = 2;
  }
  // Made at start-up, so notifications that come due while the game runs show as toasts.
  dw::platform::LocalNotifications::of(engine);
  try {
    if (!opt.script.empty()) player.load(opt.script);
  } catch (const dw::ScriptError& e) {
    dw::log(e.what());
    return finish(2);
  }
  if (!opt.screenshot.empty()) {
    dw::ScriptAction a;
    a.kind = dw::ScriptAction::Kind::Screenshot;
    a.at = opt.screenshotAt;
    a.path = opt.screenshot;
    player.add(a);
  }
  for (const dw::ScriptAction& a : player.actions()) {
    if (a.kind != dw::ScriptAction::Kind::Screenshot) continue;
    if (const std::string why = dw::whyNotWritable(a.path); !why.empty()) {
      dw::log("Screenshot " + a.path + " cannot be written: " + why);
      return finish(2);
    }
  }
  // Nobody watches a headless run, so it always ends: at the script's own bound, else a while after its
  // last move (the water flows on), and never before its last screenshot. The autoplay ends by itself.
  if (opt.headless && opt.seconds < 0 && !opt.autoplay) {
    opt.seconds = player.seconds().value_or(
        std::max({kHeadlessSeconds, player.lastPlayAt().value_or(-1e9) + kSecondsAfterLastPlay,
                  player.lastScreenshotAt().value_or(-1e9) + kSecondsAfterLastScreenshot}));
  }

  if (opt.drawOnlyPictured && opt.headless && display)
    dw::drawOnlyPicturedFrames(engine, *dw::RenderSystem::find(engine), player);

  // Made after the script player, which it drives; ends before the engine does.
  std::unique_ptr<dw::Autoplay> autoplay;
  if (opt.autoplay)
    autoplay = std::make_unique<dw::Autoplay>(engine, std::filesystem::path(opt.content) / "stages", opt.headless,
                                              opt.autoplayTo > 0 ? std::optional<int>(opt.autoplayTo) : std::nullopt,
                                              std::cout);
  std::unique_ptr<dw::OutcomeQuit> outcomeQuit;
  if (opt.quitAtOutcome) outcomeQuit = std::make_unique<dw::OutcomeQuit>(engine);
  // After the render system: its step must come after the frame is presented.
  std::unique_ptr<dw::ClearShownCrash> clearShownCrash;
  if (opt.crashAtClearShown) clearShownCrash = std::make_unique<dw::ClearShownCrash>(engine);

  dw::AudioDevice::of(engine).setContentDir(opt.content);
  dw::runStartupHooks(engine);
  dw::SceneLoading& scenes = dw::SceneLoading::of(engine);
  scenes.setContentDir(opt.content);
  try {
    if (!opt.stageFile.empty()) {
      // Read once before any scene, so a stage file that does not load stops the run like a bad scene.
      scenes.loader().loadPrefab(opt.stageFile);
      // Every scene with a stage list gets it, the game scene reached through the splash included.
      engine.addSceneObserver([&](dw::Scene& scene) {
        const StageManager* stages = StageManager::instance();
        dw::Object* list = stages ? stages->stageList.get() : nullptr;
        if (!list) return;
        const std::size_t index = static_cast<std::size_t>(std::max(opt.stage, 0));
        if (index >= list->childCount())
          throw dw::SceneLoadError(opt.stageFile, "", "the scene has no stage " + std::to_string(index) + " to replace");
        replaceStage(scene, *list, index, scenes.loader().loadPrefab(opt.stageFile));
      });
    }
    scenes.load(opt.scene);
    if (opt.debugMenu) {
      // The splash keeps it across the change to the game scene (DonDestroyObj).
      if (dw::Object* menu = engine.scene().findPath("Debug Menu")) menu->setActive(true);
      else dw::log("--debug-menu: the scene " + opt.scene + " has no \"Debug Menu\"");
    }
    if (opt.headless || !display) runHeadless(engine, opt);
    else runWindow(engine, *display, opt);
  } catch (const dw::SceneLoadError& e) {
    dw::log(e.what());
    return finish(2);
  } catch (const std::exception& e) {
    dw::log(std::string("Stopped by an error: ") + e.what());
    return finish(1);
  }
  if (!engine.quitting()) engine.quit();
  // Each action not done was logged as it failed (or just now, for screenshots the run did not reach).
  return finish(player.endRun() > 0 ? 1 : 0);
}
