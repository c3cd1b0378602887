#pragma once
// A test of the clear's save: the process dies, as a kill would, the moment a player has first seen a clear.

namespace dw {
class Engine;
}  // namespace dw
namespace dw::game {
class GameManager;
}  // namespace dw::game

namespace dw {

/// After the first ClearStage, ends the process with SIGKILL (no handler, no flush, no save) right after
/// the first frame that shows the clear screen has been drawn and presented, with a trace line "crash"
/// ("what": "clear shown") just before. Make it after the render system is installed, so its step runs
/// after the frame is presented, and declare it after the engine: it must end before the scene it listens to.
class ClearShownCrash {
 public:
  explicit ClearShownCrash(Engine& engine);
  ~ClearShownCrash();
  ClearShownCrash(const ClearShownCrash&) = delete;
  ClearShownCrash& operator=(const ClearShownCrash&) = delete;

 private:
  void attach();
  void detach();
  void OnClear() { cleared_ = true; }
  void afterPresenting();

  Engine& engine_;
  dw::game::GameManager* game_ = nullptr;  // whose ClearStage this listens to; valid while it is the shared instance
  bool cleared_ = false;
};

}  // namespace dw
