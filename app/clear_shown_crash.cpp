#include "app/clear_shown_crash.h"

#include <csignal>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/flow/game_manager.h"
#include "game/flow/ui_manager.h"

using namespace dw::game;

namespace dw {

ClearShownCrash::ClearShownCrash(Engine& engine) : engine_(engine) {
  // The game scene comes after the splash: its manager is looked for every frame until found.
  engine.addSystem(FramePhase::Input, [this] { attach(); });
  engine.addSystem(FramePhase::Draw, [this] { afterPresenting(); });
}

ClearShownCrash::~ClearShownCrash() { detach(); }

void ClearShownCrash::attach() {
  if (GameManager* game = GameManager::instance(engine_); game != game_) {
    game_ = game;
    if (game_) game_->ClearStage.add(this, &ClearShownCrash::OnClear);
  }
}

void ClearShownCrash::detach() {
  // A shared instance that went away took its event, and this entry, with it.
  if (game_ && GameManager::instance(engine_) == game_) game_->ClearStage.remove(this, &ClearShownCrash::OnClear);
  game_ = nullptr;
}

void ClearShownCrash::afterPresenting() {
  if (!cleared_) return;
  const UIManager* ui = UIManager::instance(engine_);
  const Object* backdrop = ui && !ui->clearUI.empty() ? ui->clearUI[0].get() : nullptr;
  if (!backdrop || !backdrop->activeInScene()) return;
  Trace::of(engine_).record("crash", {{"what", "clear shown"}});
  std::raise(SIGKILL);
}

}  // namespace dw
