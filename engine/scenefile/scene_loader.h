#pragma once
// Builds scenes and prefabs from the JSON files of the content folder (format: docs/scene-format.md).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scenefile/scene_load_error.h"

namespace dw {

class ComponentRegistry;
class Object;
class Scene;
struct PreparedScene;
struct PreparedSceneDeleter {
  void operator()(PreparedScene* p) const;
};
/// The files of one scene, read and parsed, waiting to be built.
using PreparedScenePtr = std::unique_ptr<PreparedScene, PreparedSceneDeleter>;

/// Reads scene, stage and prefab files. Holds only the content folder; each call is a load of its own
/// (files are parsed once per load, not kept between loads). Component types must be registered first.
class SceneLoader {
 public:
  /// `types`: the component classes files may name, usually the engine's (Engine::components()); it must
  /// outlive the loader. `contentDir`: the folder that file names given here and prefab paths inside files
  /// are relative to.
  SceneLoader(const ComponentRegistry& types, std::filesystem::path contentDir);

  const std::filesystem::path& contentDir() const { return contentDir_; }

  /// Builds every root object of the scene file `file` detached, binds every reference, then adopts the
  /// roots into `scene` in file order: components are created in file order (depth first, parents before
  /// children, components as listed) and every field is set before any created handler runs.
  /// Throws SceneLoadError on any fault; `scene` is then left as it was.
  void loadScene(Scene& scene, const std::string& file) const;

  /// Reads and parses the scene file and every prefab file it includes, building nothing. Never throws
  /// (a file that does not load is reported by build) and touches no scene, so it may run on another
  /// thread while the main thread goes on.
  PreparedScenePtr prepare(const std::string& file) const;
  /// Builds a prepared scene into `scene` as loadScene does (main thread). Throws SceneLoadError.
  void build(Scene& scene, PreparedScene& prepared) const;

  /// The component classes files may name.
  const ComponentRegistry& types() const { return *types_; }

  /// The detached tree of the prefab or stage file `file`, references bound. Throws SceneLoadError.
  std::unique_ptr<Object> loadPrefab(const std::string& file) const;

 private:
  const ComponentRegistry* types_;
  std::filesystem::path contentDir_;
};

}  // namespace dw
