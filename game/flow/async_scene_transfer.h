#pragma once
// Loads the next scene in the background while the current one plays on, and lets it in on request.

#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class SceneLoadOperation;
}

namespace dw::game {

/// Starts loading `sceneName` on its first frame with its activation held back; the loaded scene replaces
/// the current one only once Transfer() has been called. The splash's logo calls it when it has faded out.
class AsyncSceneTransfer : public dw::Component {
 public:
  /// The scene to load: a name under content/scenes/ ("game") or a .json file.
  std::string sceneName;
  /// The load in progress, shared with the engine's scene loading; null before the first frame.
  std::shared_ptr<dw::SceneLoadOperation> async;

  /// Lets the held scene in: at the end of this frame if its files are read, else as soon as they are.
  /// Called before the load has started, it lets the load in as soon as it starts.
  void Transfer();
  /// Starts the held load and ends a frame later; the load goes on in the engine.
  dw::Routine loadSceneAsync();

  static void describe(dw::TypeBuilder<AsyncSceneTransfer>& t);

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  bool transferAsked_ = false;  // Transfer() came before the load started
  bool loadedTraced_ = false;   // the trace has its "loaded" line
};

}  // namespace dw::game
