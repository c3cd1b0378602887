/*
 * Runs the frame in a fixed order and swaps scenes at one point within it. Systems hook in by
 * phase, and a scene change asked for during a frame is parked in pendingChange_ until handlers,
 * routines, tweens and loading steps have run. A lap timer splits the frame's time among these
 * stages for the frame observers.
 */
#include "engine/runtime/engine.h"

#include <cassert>
#include <chrono>
#include <cmath>

namespace dw {

Engine::Engine() : ownLog_(std::make_unique<Log>()), log_(ownLog_.get()), scene_(std::make_unique<Scene>(host(), "Empty")) {}

Engine::Engine(Log& log) : log_(&log), scene_(std::make_unique<Scene>(host(), "Empty")) {}

Engine::~Engine() {
  // The scene's disabled handlers may still use routines and systems: end it first.
  scene_.reset();
}

void Engine::changeScene(std::string name, std::function<void(Scene&)> build) {
  assert(build && "a scene change needs a function that builds the new scene");
  // A later request replaces one still waiting, so the last one in a frame wins.
  pendingChange_ = std::make_unique<PendingChange>(PendingChange{std::move(name), std::move(build)});
  if (!inFrame_) applySceneChange();
}

void Engine::applySceneChange() {
  if (!pendingChange_) return;
  // Emptying the slot first lets `build` ask for another change during a frame; that one waits for
  // the next frame.
  std::unique_ptr<PendingChange> change = std::move(pendingChange_);
  // Survivors are taken out before the old scene is destroyed, or they would die with it.
  std::vector<std::unique_ptr<Object>> survivors = scene_->takeSurvivors();
  scene_.reset();  // disabled handlers of the old scene run here
  scene_ = std::make_unique<Scene>(host(), change->name);
  for (auto& s : survivors) scene_->adoptSurvivor(std::move(s));
  if (change->build) change->build(*scene_);
  for (auto& o : sceneObservers_) o(*scene_);
}

void Engine::addSystem(FramePhase phase, std::function<void()> step) {
  assert(step && "a system needs a step to run");
  systems_.emplace_back(phase, std::move(step));
}

void Engine::runPhase(FramePhase phase) {
  // The size is read again each time, so a step added to the running phase still runs in this
  // pass.
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == phase) systems_[i].second();
}

void Engine::frame(double realSeconds) {
  inFrame_ = true;
  // A handler's exception (a scene file that does not load, say) leaves the engine usable for shutdown.
  struct EndOfFrame {
    // Cleared on a throw too; otherwise a later changeScene() between frames would only be parked.
    bool& flag;
    ~EndOfFrame() { flag = false; }
  } endOfFrame{inFrame_};
  using Steady = std::chrono::steady_clock;
  FrameTimes times;
  Steady::time_point mark = Steady::now();
  // Seconds since the last mark, which moves to now.
  auto lap = [&mark] {
    const Steady::time_point now = Steady::now();
    const double s = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return s;
  };
  clock_.advance(realSeconds);
  runPhase(FramePhase::Input);
  times.input = lap();
  scene_->runFirstFrame();
  times.handlers = lap();
  runPhase(FramePhase::Physics);
  times.physics = lap();
  scene_->runEveryFrame();
  routines_.resumeDue();
  runPhase(FramePhase::Tweens);
  scene_->destroyPending();
  runPhase(FramePhase::Loading);
  applySceneChange();
  // Added to the first-frame handlers' time; this lap also covers routines, tweens, destruction,
  // loading and the scene change.
  times.handlers += lap();
  scene_->runInterface();
  times.interface = lap();
  drawnInterface_ = 0;
  runPhase(FramePhase::Draw);
  const double draw = lap();
  // Capped so that drawing can't go negative: 3 ms reported in a 2 ms phase gives 2 to the
  // interface and 0 to drawing.
  const double overlays = std::min(drawnInterface_, draw);
  times.interface += overlays;
  times.drawing = draw - overlays;
  lastTimes_ = times;
  for (std::size_t i = 0; i < frameObservers_.size(); ++i) frameObservers_[i](lastTimes_);
}

void Engine::runFrames(int count, int fps) {
  assert(count >= 0 && fps > 0 && "frames are run from a count of 0 up, at a positive rate");
  for (int i = 0; i < count && !quitting_; ++i) frame(1.0 / fps);
}

void Engine::runFor(double seconds, int fps) {
  assert(seconds >= 0 && fps > 0 && "frames are run for no negative time, at a positive rate");
  // Part of a frame counts as a whole one, but rounding noise doesn't: 0.07 s at 100 fps comes out
  // just above 7 and still runs 7 frames, not 8.
  runFrames(static_cast<int>(std::ceil(seconds * fps - 1e-9)), fps);
}

void Engine::focusChanged(bool focused) {
  scene_->forEachLive([focused](Component& c) { HandlerCalls::focusChanged(c, focused); });
}

void Engine::pauseChanged(bool paused) {
  scene_->forEachLive([paused](Component& c) {
    if (paused) HandlerCalls::paused(c);
    else HandlerCalls::resumed(c);
  });
}

void Engine::quit() {
  if (quitting_) return;
  // Set before the handlers run, so one that calls quit() again returns at once.
  quitting_ = true;
  scene_->forEachLive([](Component& c) { HandlerCalls::quit(c); });
}

}  // namespace dw
