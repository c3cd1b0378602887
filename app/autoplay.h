#pragma once
// driftwake --autoplay: a demo a person can watch. From the stage the progress holds, each stage is played
// by its solution script; after a clear the clear screen's "Next" is pressed and the next stage's solution
// plays, on past the last stage into the loop. A stage without a solution, a failure, a stage that does not
// clear, or the clear of the level it was asked to reach ends it with one line.

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace dw {
class Engine;
class Object;
}  // namespace dw
namespace dw::game {
class GameManager;
class StageManager;
}  // namespace dw::game

namespace dw {

/// Made after the engine's script player and before the first frame; must outlive the frames it drives
/// (declare it after the engine). Drives the script player with each stage's solution, its times counted
/// from the frame the stage was switched on.
class Autoplay {
 public:
  /// `solutions`: the folder of stageNN.solution.json; `quitAtEnd`: the program quits when the autoplay
  /// ends (headless), otherwise the game is left to the person watching; `lastLevel`: the running number
  /// whose clear ends it (none: it plays on for ever); lines go to `out`.
  Autoplay(Engine& engine, std::filesystem::path solutions, bool quitAtEnd, std::optional<int> lastLevel,
           std::ostream& out);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  /// Seconds of game time a stage may take past its solution's bound before the autoplay gives up.
  static constexpr double graceSeconds = 5;
  /// Seconds the clear screen shows before "Next" is pressed, so the clear can be seen.
  static constexpr double nextAfterSeconds = 1.5;
  /// Seconds the autoplay waits for a pressable "Next" before it gives up.
  static constexpr double nextWaitSeconds = 30;

  /// False once the autoplay has ended.
  bool running() const { return state_ != State::Ended; }

 private:
  enum class State { Waiting, Playing, Cleared, Ended };
  void step();
  void attach();
  void detach();
  void begin(int index);
  void end(const std::string& line);
  void OnClearStage();
  void OnFailStage();
  void OnReset();

  Engine& engine_;
  std::filesystem::path solutions_;
  bool quitAtEnd_;
  std::optional<int> lastLevel_;
  std::ostream& out_;
  State state_ = State::Waiting;
  dw::game::GameManager* game_ = nullptr;     // whose ClearStage this listens to; valid while it is the shared instance
  dw::game::StageManager* stages_ = nullptr;  // whose FailStage and Reset this listens to; likewise
  const Object* stage_ = nullptr;   // the stage being played; compared only, never followed
  bool stageActive_ = false;
  bool reset_ = false;              // a Reset was raised since the last step: the stage starts again
  int index_ = -1;                  // index of the stage being played
  int level_ = 0;                   // its running number, the "Level" the player sees
  double startedAt_ = 0;            // game time the stage was switched on
  double bound_ = 0;                // seconds of play its solution may take
  double clearedAt_ = 0;            // game time of the clear
  double nextShownAt_ = -1;         // game time "Next" was first seen shown, -1 before
};

}  // namespace dw
