#pragma once
// Loading a scene by name in the background, with its activation held back until it is released.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/extensions.h"
#include "engine/scenefile/scene_loader.h"

namespace dw {

class Engine;

/// One background scene load. Shared by whoever waits on it (a routine can `co_await waitFor(op)`) and
/// the engine. isDone() turns true once the new scene is the current one.
class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  /// The scene's name: the file's stem ("game" for scenes/game.json).
  const std::string& sceneName() const { return sceneName_; }
  /// Lets the scene replace the current one: at the end of this frame if its files are read, otherwise at
  /// the end of the frame in which they are.
  void allowActivation() { allowed_ = true; }
  bool activationAllowed() const { return allowed_; }
  /// True once the files are read and parsed; a held scene waits in this state.
  bool loaded() const { return loaded_; }

 private:
  friend class SceneLoading;
  std::string sceneName_;
  bool allowed_ = false;
  bool loaded_ = false;
};

/// The engine's scene loads. Files are read and parsed on a worker thread; the scene is built and its
/// handlers run on the main thread, in the Loading phase at the end of a frame.
class SceneLoading : public Extension {
 public:
  /// The engine's scene loading, made on first use.
  static SceneLoading& of(Engine& engine);
  explicit SceneLoading(Engine& engine);
  ~SceneLoading() override;

  /// The folder scene names and files are looked up in; the working folder until set.
  void setContentDir(std::filesystem::path dir) { loader_ = SceneLoader(loader_.types(), std::move(dir)); }
  const SceneLoader& loader() const { return loader_; }

  /// The file of a scene: `nameOrFile` as a path when it ends in .json, else scenes/<name>.json.
  static std::string sceneFile(const std::string& nameOrFile);

  /// Starts loading a scene that replaces the current one once loaded and allowed. A file that does not
  /// load throws SceneLoadError from the frame that would activate it.
  std::shared_ptr<SceneLoadOperation> loadAsync(const std::string& nameOrFile, bool allowActivation = true);
  /// Replaces the current scene by the named one, reading it on this thread (at the end of the frame when
  /// called inside one). Throws SceneLoadError when it is read outside a frame.
  void load(const std::string& nameOrFile);

 private:
  struct Pending {
    std::shared_ptr<SceneLoadOperation> op;
    std::string file;
    std::future<PreparedScenePtr> parsed;
    PreparedScenePtr prepared;
  };
  /// Moves finished loads on; activates the first one that is loaded and allowed.
  void poll();

  Engine& engine_;
  SceneLoader loader_;
  std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace dw
