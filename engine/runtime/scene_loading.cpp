/*
 * Replaces the current scene from a scene file, either read on a worker or read when the change
 * happens. loadAsync() queues a Pending whose future is filled by the worker; poll(), run in the
 * Loading phase, collects finished results and hands one allowed scene to the engine's
 * changeScene. load() skips the queue and goes to changeScene directly. The operation's flags
 * carry no lock: poll() sets loaded_, not the worker.
 */
#include "engine/runtime/scene_loading.h"

#include "engine/runtime/engine.h"

namespace dw {

SceneLoading& SceneLoading::of(Engine& engine) { return engine.extensions().get<SceneLoading>(engine); }

SceneLoading::SceneLoading(Engine& engine)
    : engine_(engine), loader_(engine.components(), std::filesystem::current_path()) {
  engine.addSystem(FramePhase::Loading, [this] { poll(); });
}

SceneLoading::~SceneLoading() {
  // Futures from std::async wait for their worker in their destructors: no thread outlives the loader.
  pending_.clear();
}

std::string SceneLoading::sceneFile(const std::string& nameOrFile) {
  if (nameOrFile.ends_with(".json")) return nameOrFile;
  return "scenes/" + nameOrFile + ".json";
}

std::shared_ptr<SceneLoadOperation> SceneLoading::loadAsync(const std::string& nameOrFile, bool allowActivation) {
  auto p = std::make_unique<Pending>();
  p->file = sceneFile(nameOrFile);
  p->op = std::make_shared<SceneLoadOperation>(std::filesystem::path(p->file).stem().string());
  if (allowActivation) p->op->allowActivation();
  // The worker gets its own copy of the loader: it only reads files.
  p->parsed = std::async(std::launch::async, [loader = loader_, file = p->file] { return loader.prepare(file); });
  auto op = p->op;
  pending_.push_back(std::move(p));
  return op;
}

void SceneLoading::load(const std::string& nameOrFile) {
  const std::string file = sceneFile(nameOrFile);
  engine_.changeScene(std::filesystem::path(file).stem().string(),
                      [this, file](Scene& s) { loader_.loadScene(s, file); });
}

void SceneLoading::poll() {
  for (auto& p : pending_) {
    // get() may be called once per future and leaves it invalid, so loads already collected are
    // skipped here. The zero wait below only asks for the state and does not block the frame.
    if (p->prepared || !p->parsed.valid()) continue;
    if (p->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    p->prepared = p->parsed.get();
    p->op->loaded_ = true;
  }
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = *pending_[i];
    // A held load does not block the ones behind it: with A held and B allowed, B is activated and
    // A stays queued.
    if (!p.op->loaded_ || !p.op->allowed_) continue;
    std::unique_ptr<Pending> taken = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    // The shared pointer keeps the lambda below copyable, which capturing a unique pointer would
    // not.
    std::shared_ptr<PreparedScene> prepared(std::move(taken->prepared));
    auto op = taken->op;
    engine_.changeScene(op->sceneName(), [this, prepared, op](Scene& s) {
      loader_.build(s, *prepared);
      op->complete();
    });
    return;  // one scene change per frame
  }
}

}  // namespace dw
