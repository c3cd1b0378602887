#include "app/autoplay.h"

#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/stage_range.h"
#include "engine/app/script_player.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface_components.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_manager.h"

using namespace dw::game;

namespace dw {
namespace {

using json = nlohmann::json;

// The clear screen's button to the next stage.
constexpr const char* nextButton = "UI/Clear Screen/Next";
// Seconds of play a stage gets when its solution names no "seconds".
constexpr double defaultBound = 20;

std::string seconds(double t) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << t << " s";
  return s.str();
}

}  // namespace

Autoplay::Autoplay(Engine& engine, std::filesystem::path solutions, bool quitAtEnd, std::optional<int> lastLevel,
                   std::ostream& out)
    : engine_(engine), solutions_(std::move(solutions)), quitAtEnd_(quitAtEnd), lastLevel_(lastLevel), out_(out) {
  ScriptPlayer::of(engine);  // its Input step comes first, so actions added here start from the next frame
  engine.addSystem(FramePhase::Input, [this] { step(); });
}

Autoplay::~Autoplay() { detach(); }

void Autoplay::attach() {
  GameManager* game = GameManager::instance(engine_);
  StageManager* stages = StageManager::instance(engine_);
  if (game != game_) {
    game_ = game;
    if (game_) game_->ClearStage.add(this, &Autoplay::OnClearStage);
  }
  if (stages != stages_) {
    stages_ = stages;
    if (stages_) {
      stages_->FailStage.add(this, &Autoplay::OnFailStage);
      stages_->Reset.add(this, &Autoplay::OnReset);
    }
  }
}

void Autoplay::detach() {
  // A shared instance that went away took its events, and this entry, with it.
  if (game_ && GameManager::instance(engine_) == game_) game_->ClearStage.remove(this, &Autoplay::OnClearStage);
  if (stages_ && StageManager::instance(engine_) == stages_) {
    stages_->FailStage.remove(this, &Autoplay::OnFailStage);
    stages_->Reset.remove(this, &Autoplay::OnReset);
  }
  game_ = nullptr;
  stages_ = nullptr;
}

void Autoplay::step() {
  if (state_ == State::Ended) return;
  attach();
  const double now = engine_.clock().time();
  if (stages_) {
    const Object* stage = stages_->currentStage();
    const bool active = stage && stage->activeInScene();
    // A stage switched on, the next one or a restart of this one, plays anew. A restart after an
    // interstitial leaves the stage on and raises only Reset, which starts its moving bars again.
    const bool switchedOn = active && (stage != stage_ || !stageActive_ || reset_);
    reset_ = false;
    if (stage != stage_ || active != stageActive_) {
      stage_ = stage;
      stageActive_ = active;
    }
    if (switchedOn && (state_ != State::Cleared || stages_->stageLevel != index_)) begin(stages_->stageLevel);
    if (state_ == State::Ended) return;
  }
  if (state_ == State::Playing && now - startedAt_ > bound_ + graceSeconds) {
    end("autoplay: stage " + std::to_string(index_) + " not cleared in " + seconds(bound_) + "; autoplay ends");
    return;
  }
  if (state_ == State::Cleared) {
    Object* next = engine_.scene().findPath(nextButton);
    if (next && next->activeInScene()) {
      if (nextShownAt_ < 0) nextShownAt_ = now;
      if (now - nextShownAt_ >= nextAfterSeconds && ui::pressButton(*next)) {
        state_ = State::Waiting;
        nextShownAt_ = -1;
        return;
      }
    }
    if (now - clearedAt_ > nextWaitSeconds)
      end("autoplay: the clear screen of stage " + std::to_string(index_) + " shows no \"Next\" to press; autoplay ends");
  }
}

void Autoplay::begin(int index) {
  index_ = index;
  level_ = stages_ ? stages_->facebookStageLevel : 0;
  startedAt_ = engine_.clock().time();
  const std::filesystem::path file = solutions_ / (stageFileStem(index) + ".solution.json");
  std::ifstream in(file);
  if (!in) {
    end("autoplay: stage " + std::to_string(index) + " has no solution; autoplay ends");
    return;
  }
  json script = json::parse(in, nullptr, false);
  if (!script.is_object() || !script.contains("actions") || !script["actions"].is_array()) {
    end("autoplay: " + file.string() + " is not a script; autoplay ends");
    return;
  }
  bound_ = script.value("seconds", defaultBound);
  // The solution's times count from the stage's switch-on, as in a run that starts on it.
  for (json& a : script["actions"])
    if (a.is_object() && a.contains("at") && a["at"].is_number()) a["at"] = a["at"].get<double>() + startedAt_;
  ScriptPlayer& player = ScriptPlayer::of(engine_);
  // Loading replaces the player's list: keep the --screenshot still to come, but not what is left of an
  // earlier start's solution (a restart plays the stage from the beginning).
  std::vector<ScriptAction> pending;
  for (const ScriptAction& a : player.actions())
    if (a.kind == ScriptAction::Kind::Screenshot && a.at > startedAt_ + 1e-9) pending.push_back(a);
  try {
    player.loadText(script.dump(), file.string());
  } catch (const ScriptError& e) {
    end(std::string("autoplay: ") + e.what() + "; autoplay ends");
    return;
  }
  for (const ScriptAction& a : pending) player.add(a);
  state_ = State::Playing;
}

void Autoplay::end(const std::string& line) {
  out_ << line << std::endl;
  state_ = State::Ended;
  detach();
  if (quitAtEnd_) engine_.quit();
}

void Autoplay::OnClearStage() {
  if (state_ != State::Playing) return;
  clearedAt_ = engine_.clock().time();
  out_ << "autoplay: stage " << index_ << " cleared in " << seconds(clearedAt_ - startedAt_) << " (Level " << level_
       << ")" << std::endl;
  state_ = State::Cleared;
  nextShownAt_ = -1;
  if (lastLevel_ && level_ >= *lastLevel_) end("autoplay: Level " + std::to_string(level_) + " cleared; autoplay ends");
}

void Autoplay::OnReset() { reset_ = true; }

void Autoplay::OnFailStage() {
  if (state_ != State::Playing) return;
  end("autoplay: stage " + std::to_string(index_) + " failed after " + seconds(engine_.clock().time() - startedAt_) +
      "; autoplay ends");
}

}  // namespace dw
