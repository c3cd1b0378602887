#pragma once
// A child run of the stage tools ends as soon as its stage is decided: at the first clear or failure.

namespace dw {
class Engine;
}  // namespace dw
namespace dw::game {
class GameManager;
class StageManager;
}  // namespace dw::game

namespace dw {

/// Quits the program (running the quit handlers) in the frame of the first ClearStage or FailStage.
/// Declare it after the engine: it must end before the scene it listens to.
class OutcomeQuit {
 public:
  explicit OutcomeQuit(Engine& engine);
  ~OutcomeQuit();
  OutcomeQuit(const OutcomeQuit&) = delete;
  OutcomeQuit& operator=(const OutcomeQuit&) = delete;

 private:
  void attach();
  void detach();
  void OnOutcome();

  Engine& engine_;
  dw::game::GameManager* game_ = nullptr;     // whose ClearStage this listens to; valid while it is the shared instance
  dw::game::StageManager* stages_ = nullptr;  // whose FailStage this listens to; likewise
};

}  // namespace dw
