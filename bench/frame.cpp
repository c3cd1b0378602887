// frame: the cost of whole headless frames, two cases.
// The basin: a busy scene -- 300 drops in a basin with a boat, tweened bars and the interface -- physics,
// handlers, tweens and drawing together, over 600 frames. Prints:
//   frame_ms_median=A frame_ms_p99=B liquid_ms_median=C liquid_ms_p99=D liquid_share=E% (of all frame time)
// The stage: a real stage of the game (9 unless `--stage N`) played by its solution in the program,
// headless, from its first frame through its tutorial panel, its clear and 3 s of its clear screen, as the
// program's frame trace times it. Prints:
//   stage=N frames=F stage_frame_ms_median=A stage_frame_ms_p99=B stage_frame_ms_worst=C (at frame W: phases)
// `--stage N` runs the stage case alone.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/demo/demo_components.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/display.h"
#include "engine/render/liquid_pass.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"

namespace {

// Frames of the clear screen measured after the clear: its entrance and a while of it standing.
constexpr int clearScreenFrames = 180;

int stageCase(int stage) {
  namespace fs = std::filesystem;
  char folder[] = "/tmp/driftwake-bench-frame-XXXXXX";
  if (!::mkdtemp(folder)) return 1;
  const fs::path work = folder;
  char name[16];
  std::snprintf(name, sizeof name, "stage%02d", stage);
  const fs::path solution = fs::path(DW_CONTENT_DIR) / "stages" / (std::string(name) + ".solution.json");
  double seconds = 20;
  {
    std::ifstream in(solution);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
      std::fprintf(stderr, "frame: no solution %s\n", solution.c_str());
      return 1;
    }
    seconds = j.value("seconds", seconds);
  }
  const std::string command = std::string("'") + DW_PROGRAM + "' --content '" + DW_CONTENT_DIR + "' --scene game --headless --stage " +
                              std::to_string(stage) + " --seconds " + std::to_string(seconds) + " --data-dir '" +
                              (work / "data").string() + "' --trace '" + (work / "trace.jsonl").string() +
                              "' --frame-times --script '" + solution.string() + "' >/dev/null 2>&1";
  const int code = std::system(command.c_str());
  std::vector<nlohmann::json> frames;
  long clearFrame = -1;
  std::ifstream trace(work / "trace.jsonl");
  std::string line;
  while (std::getline(trace, line)) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    const std::string kind = j.value("kind", "");
    if (kind == "event" && j.value("name", "") == "ClearStage" && clearFrame < 0) clearFrame = j.value("frame", 0L);
    if (kind == "frame" && (clearFrame < 0 || j.value("frame", 0L) <= clearFrame + clearScreenFrames))
      frames.push_back(std::move(j));
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  if (code != 0 || frames.empty() || clearFrame < 0) {
    std::fprintf(stderr, "frame: stage %d did not play to its clear (exit %d, %zu frames)\n", stage, code, frames.size());
    return 1;
  }
  std::vector<double> ms;
  for (const auto& f : frames) ms.push_back(f.value("ms", 0.0));
  const auto worst = std::max_element(frames.begin(), frames.end(),
                                      [](const auto& a, const auto& b) { return a.value("ms", 0.0) < b.value("ms", 0.0); });
  std::sort(ms.begin(), ms.end());
  std::printf("stage=%d frames=%zu stage_frame_ms_median=%.3f stage_frame_ms_p99=%.3f stage_frame_ms_worst=%.3f "
              "(at frame %ld: input %.2f handlers %.2f physics %.2f interface %.2f drawing %.2f)\n",
              stage, ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), worst->value("frame", 0L),
              worst->value("input", 0.0), worst->value("handlers", 0.0), worst->value("physics", 0.0),
              worst->value("interface", 0.0), worst->value("drawing", 0.0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--stage") return stageCase(std::atoi(argv[2]));
  if (argc != 1) {
    std::fprintf(stderr, "usage: frame [--stage N]\n");
    return 2;
  }
  dw::Log log;
  log.setToStderr(false);

  dw::DisplayOptions options;
  options.headless = true;
  auto display = dw::Display::open(log, options);
  if (!display) return 1;
  dw::Engine engine(log);
  dw::registerCameraComponents(engine.components());
  dw::registerPhysicsComponents(engine.components());
  dw::registerRenderComponents(engine.components());
  dw::registerInterfaceComponents(engine.components());
  dw::registerDemoComponents(engine.components());
  dw::RenderSystem& render = dw::RenderSystem::install(engine, *display, DW_CONTENT_DIR);
  dw::ui::Interface::install(engine, DW_CONTENT_DIR);

  // The basin stage (300 drops, a boat) and the demo's interface (a title and a button).
  dw::SceneLoader loader(engine.components(), DW_CONTENT_DIR);
  loader.loadScene(engine.scene(), "scenes/basin.json");
  std::unique_ptr<dw::Object> ui = loader.loadPrefab("../bench/frame_ui.json");
  engine.scene().adopt(std::move(ui));

  // Three bars swinging across the top of the water, pushing drops.
  for (int i = 0; i < 3; ++i) {
    dw::Object& bar = engine.scene().createObject("Bar");
    bar.transform().setPosition({-3.0f + 3.0f * static_cast<float>(i), 9.0f + 0.8f * static_cast<float>(i), 0});
    bar.addComponent<dw::BoxCollider>().setSize({1.6f, 0.25f, 1});
    bar.addComponent<dw::RigidBody>().setIsKinematic(true);
    auto& mesh = bar.addComponent<dw::MeshRenderer>();
    mesh.shape = dw::MeshShape::Box;
    mesh.size = {1.6f, 0.25f, 1};
    mesh.color = {0x9A / 255.f, 0xA5 / 255.f, 0xB1 / 255.f, 1};
    dw::tweens(engine).rotateLocal(bar, dw::Vec3(0, 0, 60), 1.2f).ease(dw::Ease::InOutSine).loops(dw::TweenHandle::endless, dw::Loop::Yoyo);
  }

  engine.runFrames(60);  // warm-up: caches, first contacts
  std::vector<double> ms, liquid;
  ms.reserve(600);
  liquid.reserve(600);
  double frameTotal = 0, liquidTotal = 0;
  for (int i = 0; i < 600; ++i) {
    render.liquid().resetTime();
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    liquid.push_back(render.liquid().milliseconds());
    frameTotal += ms.back();
    liquidTotal += liquid.back();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(liquid.begin(), liquid.end());
  // The liquid pass is the drops' body of water: its field, shading, upload and copy.
  std::printf("frame_ms_median=%.3f frame_ms_p99=%.3f liquid_ms_median=%.3f liquid_ms_p99=%.3f liquid_share=%.0f%%\n",
              ms[ms.size() / 2], ms[ms.size() * 99 / 100], liquid[liquid.size() / 2], liquid[liquid.size() * 99 / 100],
              100.0 * liquidTotal / frameTotal);
  std::fflush(stdout);
  return stageCase(9);
}
