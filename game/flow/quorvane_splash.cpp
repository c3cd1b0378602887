#include "game/flow/quorvane_splash.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "game/flow/async_scene_transfer.h"

namespace dw::game {

namespace {

constexpr float fadeSeconds = 1;  // each of the fade in and the fade out
constexpr float holdSeconds = 1;  // the logo fully shown

}  // namespace

void QuorvaneSplash::describe(dw::TypeBuilder<QuorvaneSplash>& t) { t.handler("OnAnimComplete", &QuorvaneSplash::OnAnimComplete); }

void QuorvaneSplash::onCreated() {
  if (auto* own = object().getComponent<dw::ui::Image>()) image = own->ref<dw::ui::Image>();
  dw::Object* transfer = scene().find("SceneTransfer");
  if (auto* loader = transfer ? transfer->getComponent<AsyncSceneTransfer>() : nullptr)
    sceneTransfer = loader->ref<AsyncSceneTransfer>();
  else
    log().write("QuorvaneSplash on \"" + object().name() +
            "\": no active object named \"SceneTransfer\" with an AsyncSceneTransfer; the splash stays");
}

void QuorvaneSplash::onFirstFrame() {
  if (!image) {
    log().write("QuorvaneSplash on \"" + object().name() + "\": its object has no Image to fade");
    startRoutine(&QuorvaneSplash::WithoutLogo);
    return;
  }
  image->color = dw::Color(1, 1, 1, 0);
  dw::Sequence fades = dw::tweens(engine()).sequence();
  fades.fade(*image, 1, fadeSeconds);
  // The image is on this object, so the callback never outlives this component: a destroyed target ends
  // the sequence without it.
  fades.fade(*image, 0, fadeSeconds).delay(holdSeconds).onComplete([this] { OnAnimComplete(); });
}

dw::Routine QuorvaneSplash::WithoutLogo() {
  co_await dw::waitSeconds(2 * fadeSeconds + holdSeconds);
  OnAnimComplete();
}

void QuorvaneSplash::OnAnimComplete() {
  if (sceneTransfer) sceneTransfer->Transfer();
}

}  // namespace dw::game
