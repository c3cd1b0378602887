#pragma once
// The engine of one run: clock, routines, the current scene, and the order of one frame.

#include <cassert>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/runtime/frame_times.h"
#include "engine/scene/component_type.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace dw {

/// Where a system (input, physics, tweens, drawing) plugs into the frame.
enum class FramePhase {
  Input,    ///< before first-frame handlers
  Physics,  ///< fixed physics steps, after first-frame handlers, before every-frame handlers
  Tweens,   ///< after routines
  Loading,  ///< after end-of-frame destruction, just before a pending scene change is applied
  Draw,     ///< after interface drawing, last
};

/// One frame runs: clock; input; first-frame handlers; physics steps with their contact and trigger
/// handlers; every-frame handlers; routines; tweens; end-of-frame destruction; scene loading and a pending
/// scene change; interface drawing; drawing.
class Engine {
 public:
  /// An engine with a log of its own.
  Engine();
  /// An engine that writes to `log`, which must outlive it: the program's, shared with what it makes before
  /// the engine (the saved state).
  explicit Engine(Log& log);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  /// This engine's log; every line its scenes, services and systems write goes here, and to no other engine's.
  Log& log() { return *log_; }
  /// The current scene; an empty one named "Empty" until the first change.
  Scene& scene() { return *scene_; }
  /// Services of the whole run (the tweens, say), made on first use; they outlive every scene.
  ExtensionSlots& extensions() { return extensions_; }
  /// The component classes this engine's scene files may name; registered at start-up, before the first
  /// load, and kept for the engine's life.
  ComponentRegistry& components() { return components_; }
  const ComponentRegistry& components() const { return components_; }

  /// Replaces the current scene by a new one named `name` that `build` fills. Roots marked to survive move
  /// over first. Inside a frame the change happens at its end, otherwise at once.
  void changeScene(std::string name, std::function<void(Scene&)> build);

  /// Calls `observer` with the new scene each time one becomes current (after its handlers have run).
  void addSceneObserver(std::function<void(Scene&)> observer) {
    assert(observer && "a scene observer needs a function to call");
    sceneObservers_.push_back(std::move(observer));
  }

  /// Adds a system step to a phase; steps of one phase run in the order added.
  void addSystem(FramePhase phase, std::function<void()> step);

  /// Runs one frame that took `realSeconds` of real time.
  void frame(double realSeconds);
  /// Runs whole frames of 1/fps real seconds until at least `seconds` have passed; for headless runs and tests.
  void runFor(double seconds, int fps = 60);
  /// Runs `count` frames of 1/fps real seconds.
  void runFrames(int count, int fps = 60);
  /// True while a frame is being run.
  bool inFrame() const { return inFrame_; }
  /// What the last whole frame took, by phase (zeros before the first).
  const FrameTimes& lastFrameTimes() const { return lastTimes_; }
  /// Tells the engine that `seconds` of its draw phase went to the interface (the render system's
  /// overlays), so the frame's times count them there and not as drawing.
  void countAsInterface(double seconds) { drawnInterface_ += seconds; }
  /// Calls `observer` at the very end of each frame, once its times are known; for the frame trace.
  void addFrameObserver(std::function<void(const FrameTimes&)> observer) {
    assert(observer && "a frame observer needs a function to call");
    frameObservers_.push_back(std::move(observer));
  }

  /// Tells live components that the app gained or lost focus.
  void focusChanged(bool focused);
  /// Tells live components that the app was paused (true) or resumed (false).
  void pauseChanged(bool paused);
  /// Tells live components that the app quits, and asks the app loop to stop.
  void quit();
  /// True once quit() has run.
  bool quitting() const { return quitting_; }

 private:
  SceneHost host() { return {*this, routines_, clock_, extensions_, components_, *log_}; }
  void runPhase(FramePhase phase);
  void applySceneChange();

  std::unique_ptr<Log> ownLog_;  // when no log was handed over; declared first: everything below may write to it
  Log* log_;
  Clock clock_;
  ComponentRegistry components_;       // declared before the scene: copies and loads need it
  ExtensionSlots extensions_;          // declared before the scene: scenes die first
  RoutineScheduler routines_{clock_};  // declared before the scene: frames die after their components
  std::unique_ptr<Scene> scene_;
  std::deque<std::pair<FramePhase, std::function<void()>>> systems_;  // a deque: steps may add steps
  struct PendingChange {
    std::string name;
    std::function<void(Scene&)> build;
  };
  std::unique_ptr<PendingChange> pendingChange_;
  std::vector<std::function<void(Scene&)>> sceneObservers_;
  std::vector<std::function<void(const FrameTimes&)>> frameObservers_;
  FrameTimes lastTimes_;
  double drawnInterface_ = 0;  // seconds of this frame's draw phase spent on the interface
  bool inFrame_ = false;
  bool quitting_ = false;
};

}  // namespace dw
