#include "app/drop_record.h"

#include <exception>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/stage_manager.h"
#include "game/world/water_fill.h"

using namespace dw::game;

namespace dw {

namespace {
// The radius of a drop prefab's sphere; 0 for a file that does not load (the fill logs that itself).
float dropRadius(Engine& engine, const std::string& file) {
  try {
    const std::unique_ptr<Object> drop = SceneLoading::of(engine).loader().loadPrefab(file);
    const SphereCollider* sphere = drop->getComponent<SphereCollider>();
    return sphere ? sphere->radius() : 0.0f;
  } catch (const std::exception&) {
    return 0.0f;
  }
}
}  // namespace

void recordDropsOfEachStage(Engine& engine) {
  // The stage object counted last; a restart switches the same object off and on, hence the flag too.
  struct Seen {
    const Object* stage = nullptr;
    bool active = false;
  };
  auto seen = std::make_shared<Seen>();
  engine.addSystem(FramePhase::Physics, [&engine, seen] {
    const StageManager* stages = StageManager::instance(engine);
    const Object* stage = stages ? stages->currentStage() : nullptr;
    const bool active = stage && stage->activeInScene();
    if (stage == seen->stage && active == seen->active) return;
    seen->stage = stage;
    seen->active = active;
    if (!active) return;
    // The hidden ones too: a water switch's water and an ice block's melt water are made when they first
    // show, and the frame budget is for all of them.
    int count = 0;
    for (const RigidBody* body : stage->getComponentsInChildren<RigidBody>(true))
      if (body->object().compareTag("Water") || body->object().compareTag("IceWater")) ++count;
    for (const WaterFill* fill : stage->getComponentsInChildren<WaterFill>(true))
      if (!fill->filled()) count += fill->dropsFor(dropRadius(engine, fill->drop));
    Trace::of(engine).record("drops", {{"index", stages->stageLevel}, {"count", count}});
  });
}

}  // namespace dw
