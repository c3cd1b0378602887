#include "app/drop_record.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/stage_manager.h"

namespace dw {

void recordDropsOfEachStage(Engine& engine) {
  // The stage object counted last; a restart switches the same object off and on, hence the flag too.
  struct Seen {
    const Object* stage = nullptr;
    bool active = false;
  };
  auto seen = std::make_shared<Seen>();
  engine.addSystem(FramePhase::Physics, [&engine, seen] {
    const StageManager* stages = StageManager::instance();
    const Object* list = stages ? stages->stageList.get() : nullptr;
    const Object* stage = list ? list->child(static_cast<std::size_t>(stages->stageLevel)) : nullptr;
    const bool active = stage && stage->activeInScene();
    if (stage == seen->stage && active == seen->active) return;
    seen->stage = stage;
    seen->active = active;
    if (!active) return;
    int count = 0;
    for (const RigidBody* body : engine.scene().findAll<RigidBody>())
      if (body->object().compareTag("Water") && body->object().isSelfOrDescendantOf(*stage)) ++count;
    Trace::of(engine).record("drops", {{"index", stages->stageLevel}, {"count", count}});
  });
}

}  // namespace dw
