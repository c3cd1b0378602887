// frame: the cost of whole headless frames of a busy stage -- 300 drops in a basin with a boat, tweened
// bars and the interface -- physics, handlers, tweens and drawing together, over 600 frames.
// Prints: frame_ms_median=A frame_ms_p99=B liquid_ms_median=C liquid_ms_p99=D liquid_share=E% (of all frame time)

#include <algorithm>
#include <chrono>
#include <cstdio>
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

int main() {
  dw::setLogToStderr(false);
  dw::registerCameraComponents();
  dw::registerPhysicsComponents();
  dw::registerRenderComponents();
  dw::registerInterfaceComponents();
  dw::registerDemoComponents();

  dw::DisplayOptions options;
  options.headless = true;
  auto display = dw::Display::open(options);
  if (!display) return 1;
  dw::Engine engine;
  dw::RenderSystem& render = dw::RenderSystem::install(engine, *display, DW_CONTENT_DIR);
  dw::ui::Interface::install(engine, DW_CONTENT_DIR);

  // The basin stage (300 drops, a boat) and the demo's interface (a title and a button).
  dw::SceneLoader loader(DW_CONTENT_DIR);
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
  return 0;
}
