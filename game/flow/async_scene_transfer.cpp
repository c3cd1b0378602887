#include "game/flow/async_scene_transfer.h"

#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void AsyncSceneTransfer::describe(dw::TypeBuilder<AsyncSceneTransfer>& t) {
  t.field("sceneName", &AsyncSceneTransfer::sceneName);
  t.handler("Transfer", &AsyncSceneTransfer::Transfer);
}

void AsyncSceneTransfer::onFirstFrame() { startRoutine(&AsyncSceneTransfer::loadSceneAsync); }

dw::Routine AsyncSceneTransfer::loadSceneAsync() {
  if (sceneName.empty()) {
    // Nothing to load would leave the splash on screen for good; say why once.
    log().write("AsyncSceneTransfer on \"" + object().name() + "\": sceneName is empty, no scene is loaded");
    co_return;
  }
  async = dw::SceneLoading::of(engine()).loadAsync(sceneName, false);
  if (transferAsked_) Transfer();
  co_await dw::nextFrame();
}

void AsyncSceneTransfer::Transfer() {
  if (!async) {
    transferAsked_ = true;
    return;
  }
  async->allowActivation();
  dw::Trace::of(engine()).record("loading", {{"what", "released"}, {"scene", async->sceneName()}});
}

void AsyncSceneTransfer::onFrame() {
  // Only for the trace: whether the scene waited for the splash or the splash for the scene.
  if (loadedTraced_ || !async || !async->loaded()) return;
  loadedTraced_ = true;
  dw::Trace::of(engine()).record("loading", {{"what", "loaded"}, {"scene", async->sceneName()}});
}

}  // namespace dw::game
