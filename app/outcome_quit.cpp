#include "app/outcome_quit.h"

#include "engine/runtime/engine.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_manager.h"

using namespace dw::game;

namespace dw {

OutcomeQuit::OutcomeQuit(Engine& engine) : engine_(engine) {
  // The game scene comes after the splash: its managers are looked for every frame until found.
  engine.addSystem(FramePhase::Input, [this] { attach(); });
}

OutcomeQuit::~OutcomeQuit() { detach(); }

void OutcomeQuit::attach() {
  if (GameManager* game = GameManager::instance(engine_); game != game_) {
    game_ = game;
    if (game_) game_->ClearStage.add(this, &OutcomeQuit::OnOutcome);
  }
  if (StageManager* stages = StageManager::instance(engine_); stages != stages_) {
    stages_ = stages;
    if (stages_) stages_->FailStage.add(this, &OutcomeQuit::OnOutcome);
  }
}

void OutcomeQuit::detach() {
  // A shared instance that went away took its events, and this entry, with it.
  if (game_ && GameManager::instance(engine_) == game_) game_->ClearStage.remove(this, &OutcomeQuit::OnOutcome);
  if (stages_ && StageManager::instance(engine_) == stages_) stages_->FailStage.remove(this, &OutcomeQuit::OnOutcome);
  game_ = nullptr;
  stages_ = nullptr;
}

void OutcomeQuit::OnOutcome() { engine_.quit(); }

}  // namespace dw
