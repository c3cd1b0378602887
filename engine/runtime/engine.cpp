#include "engine/runtime/engine.h"

#include <cmath>

namespace dw {

Engine::Engine() : scene_(std::make_unique<Scene>(*this, "Empty")) {}

Engine::~Engine() {
  // The scene's disabled handlers may still use routines and systems: end it first.
  scene_.reset();
}

void Engine::changeScene(std::string name, std::function<void(Scene&)> build) {
  pendingChange_ = std::make_unique<PendingChange>(PendingChange{std::move(name), std::move(build)});
  if (!inFrame_) applySceneChange();
}

void Engine::applySceneChange() {
  if (!pendingChange_) return;
  std::unique_ptr<PendingChange> change = std::move(pendingChange_);
  std::vector<std::unique_ptr<Object>> survivors = scene_->takeSurvivors();
  scene_.reset();  // disabled handlers of the old scene run here
  scene_ = std::make_unique<Scene>(*this, change->name);
  for (auto& s : survivors) scene_->adoptSurvivor(std::move(s));
  if (change->build) change->build(*scene_);
  for (auto& o : sceneObservers_) o(*scene_);
}

void Engine::addSystem(FramePhase phase, std::function<void()> step) { systems_.emplace_back(phase, std::move(step)); }

void Engine::runPhase(FramePhase phase) {
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == phase) systems_[i].second();
}

void Engine::frame(double realSeconds) {
  inFrame_ = true;
  // A handler's exception (a scene file that does not load, say) leaves the engine usable for shutdown.
  struct EndOfFrame {
    bool& flag;
    ~EndOfFrame() { flag = false; }
  } endOfFrame{inFrame_};
  clock_.advance(realSeconds);
  runPhase(FramePhase::Input);
  scene_->runFirstFrame();
  runPhase(FramePhase::Physics);
  scene_->runEveryFrame();
  routines_.resumeDue();
  runPhase(FramePhase::Tweens);
  scene_->destroyPending();
  runPhase(FramePhase::Loading);
  applySceneChange();
  scene_->runInterface();
  runPhase(FramePhase::Draw);
}

void Engine::runFrames(int count, int fps) {
  for (int i = 0; i < count && !quitting_; ++i) frame(1.0 / fps);
}

void Engine::runFor(double seconds, int fps) {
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
  quitting_ = true;
  scene_->forEachLive([](Component& c) { HandlerCalls::quit(c); });
}

}  // namespace dw
