// The boat's two failures: a fail line fails the stage on the next frame and changes nothing else; a fire
// ball also wrecks the boat where everyone can see it.

#include "engine/core/log.h"
#include "engine/render/effect.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "game/flow/stage_manager.h"
#include "game/world/camera_move_test.h"
#include "game/world/ver_test.h"

namespace dw::game {

namespace {

// The wreck shows just in front of the boat, toward the camera, world units.
const dw::Vec3 effectOffset{0.0f, 0.0f, -0.3f};
constexpr float shakeSeconds = 1.0f;
constexpr float shakeStrength = 1.0f;
// Parts of the model the fire hides; the rest stays until the restart.
constexpr int burntChildren = 4;

}  // namespace

void VerTest::failAtLine(bool rocks) {
  trace("fail line");
  if (StageManager* stages = StageManager::instance(engine())) stages->failCause = rocks ? FailCause::Rocks : FailCause::FailLine;
  startRoutine(&VerTest::FailDelay);
  mediumImpact();
}

dw::Routine VerTest::FailDelay() {
  co_await dw::waitSeconds(0);
  if (StageManager* stages = StageManager::instance(engine()))
    stages->FailStage.raise();
  else
    log().write("VerTest on \"" + object().name() + "\": the boat entered a fail line but no StageManager is there to fail the stage");
}

void VerTest::failByFireBall() {
  trace("fire ball");
  stopAllRoutines();
  clearCheck_ = 0;
  mediumImpact();
  showFailEffect();

  if (dw::Camera* cam = maincam.get()) {
    dw::ShakeOptions options;
    options.vibrato = 10;
    options.randomness = 90;
    options.snapping = false;
    options.fadeOut = true;
    // Eased in and out: the jolt builds up and dies down instead of starting at full swing.
    shake_ = dw::tweens(engine()).shakePosition(cam->object(), shakeSeconds, shakeStrength, options).ease(dw::Ease::InOutQuad);
  }
  if (CameraMoveTest* mover = cameraMover()) mover->stopAllRoutines();

  setVisible(burntChildren, false);
  // It keeps its velocity and drifts on unseen; nothing reaches it until the restart.
  setInPlay(false, false);

  if (StageManager* stages = StageManager::instance(engine())) {
    stages->failCause = FailCause::FireBall;
    stages->FailStageDelayStart(0);
  }
  else
    log().write("VerTest on \"" + object().name() + "\": a fire ball hit the boat but no StageManager is there to fail the stage");
}

void VerTest::showFailEffect() {
  dw::Object* original = failEffect.get();
  if (!original) {
    log().write("VerTest on \"" + object().name() + "\": no failEffect set; the fire ball leaves no effect");
    return;
  }
  // A copy must end by itself, or every wreck of a long session would stay in the scene.
  if (!original->getComponent<dw::Effect>()) {
    log().write("VerTest on \"" + object().name() + "\": failEffect \"" + original->name() +
            "\" has no Effect of its own to remove it when done; no copy made");
    return;
  }
  dw::Object& copy = scene().instantiate(*original, object().transform().position() + effectOffset, dw::identityRotation());
  copy.setActive(true);  // the original waits inactive in the stage
}

}  // namespace dw::game
