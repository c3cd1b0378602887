// The clear sequence: after 1.5 s in the clear point the boat slides onto it while the bars stop and the
// water freezes, the passengers jump ashore one after the other as the camera closes in, the stage is
// cleared and both wave.

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/bar_tweens.h"
#include "game/world/camera_move_test.h"
#include "game/world/ver_test.h"
#include "game/world/water_physics_control.h"

namespace dw::game {

namespace {

constexpr float slideVolume = 0.6f;
constexpr float landingVolume = 1.0f;
// Pushed through one physics step; the side's sign is applied to x. Newtons.
const dw::Vec3 jumpForce{12.0f, 20.0f, 0.0f};
// Where the camera ends, from the clear point: toward the landing side and nearer, world units.
constexpr float cameraAside = 2.0f;
constexpr float cameraBack = 25.0f;
constexpr float cameraSeconds = 1.5f;
// The camera also rises by this share of the half-height it then sees, so the jetty and the passengers on
// it stand in the lower middle of the view rather than in its middle over an empty floor.
constexpr float cameraLiftShare = 0.3f;
// Drag while ashore, so the jumps settle fast.
constexpr float landedDrag = 2.0f;
// Once in the air a passenger steps toward the camera, in front of the jetty, world units.
const dw::Vec3 aheadStep{0.0f, 0.0f, -1.0f};
constexpr double aheadSeconds = 0.1;
constexpr double soundAfterAheadSeconds = 0.25;
constexpr double secondJumpAfterSoundSeconds = 0.75;
constexpr double clearAfterAheadSeconds = 1.0;
constexpr double secondWaveSeconds = 0.1;
// A wave swings from `waveFrom` to `waveTo` degrees about z and back, 20 times of 0.125 s.
constexpr float waveFrom = 10.0f;
constexpr float waveTo = -25.0f;
constexpr float waveSeconds = 0.125f;
constexpr int waveSwings = 20;

void jump(dw::Object* person, const dw::Vec3& force) {
  if (!person) return;
  if (dw::RigidBody* body = person->getComponent<dw::RigidBody>()) body->addForce(force, dw::ForceMode::Force);
}

// A passenger who missed the jetty falls on through everything in front of the stage, metres below the
// boat by the clear; one still in the air over the jetty is above it.
constexpr float ashoreBelowBoat = 0.3f;  // lowest centre height, world units under the boat's centre

void stepAhead(dw::Object* person) {
  if (person) person->transform().setPosition(person->transform().position() + aheadStep);
}

// `side` is 1 for human's wave and -1 for human2's mirror image.
void wave(dw::Engine& engine, dw::Object* person, float side) {
  if (!person) return;
  person->transform().setEulerAngles({0.0f, 0.0f, side * waveFrom});
  dw::tweens(engine)
      .rotateWorld(*person, dw::Vec3{0.0f, 0.0f, side * waveTo}, waveSeconds)
      .loops(waveSwings, dw::Loop::Yoyo)
      .onComplete([p = person->ref()] {
        if (dw::Object* o = p.get()) o->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
      });
}

}  // namespace

dw::Routine VerTest::CheckPosY() {
  co_await dw::waitSeconds(clearStaySeconds);
  clearCheck_ = 0;
  trace("slide");

  std::vector<dw::Ref<WaterPhysicsControl>> wc;
  for (WaterPhysicsControl* w : WaterPhysicsControl::active(scene())) wc.push_back(w->ref<WaterPhysicsControl>());
  for (BarTweens* bar : BarTweens::active(scene())) bar->StopMotion();
  if (dw::Object* point = clearPoint.get()) point->setActive(false);
  ClearTest();

  dw::Transform& boat = object().transform();
  const dw::Vec3 at = boat.position();
  const dw::Object* home = clearPos.get();
  const float homeX = home ? home->transform().position().x : at.x;
  if (std::fabs(homeX - at.x) > silentSlideDistance && soundOn()) play(2, slideVolume);

  temp.add(dw::tweens(engine())
               .moveWorld(object(), {homeX, at.y, at.z}, slideSeconds)
               .ease(dw::Ease::InOutQuad)
               .onComplete([self = ref<VerTest>(), wc = std::move(wc)] {
                 if (VerTest* b = self.get()) b->arrive(wc);
               }));
  setInPlay(false, true);
}

void VerTest::arrive(const std::vector<dw::Ref<WaterPhysicsControl>>& wc) {
  trace("home");
  if (isClear) {
    isClear = false;
    if (CameraMoveTest* mover = cameraMover()) mover->ReleaseCam();
    startRoutine(&VerTest::HumanDelay);
  }
  mediumImpact();
  for (const dw::Ref<WaterPhysicsControl>& w : wc)
    if (WaterPhysicsControl* body = w.get()) body->WaterStop();
  if (!wc.empty()) trace("water frozen");
}

int VerTest::passengersAshore() const {
  const float boatY = object().transform().position().y;
  int ashore = 0;
  for (const dw::Ref<dw::Object>* person : {&human, &human2}) {
    const dw::Object* p = person->get();
    if (p && p->transform().position().y >= boatY - ashoreBelowBoat) ++ashore;
  }
  return ashore;
}

dw::Routine VerTest::HumanDelay() {
  const float side = isLeft ? -1.0f : 1.0f;
  const dw::Vec3 force{side * jumpForce.x, jumpForce.y, jumpForce.z};
  // Looked up after every wait: a passenger is a scene object that may be gone by then.
  auto first = [this] { return (isLeft ? human : human2).get(); };
  auto second = [this] { return (isLeft ? human2 : human).get(); };

  if (CameraMoveTest* mover = cameraMover()) mover->stopAllRoutines();
  passengersToStage();
  setPassengerDrag(landedDrag);
  if (dw::Camera* cam = maincam.get()) {
    const dw::Object* home = clearPos.get();
    const dw::Vec3 p = home ? home->transform().position() : object().transform().position();
    const float lift = cameraLiftShare * cameraBack * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const dw::Vec3 goal{p.x + side * cameraAside, p.y + lift, p.z - cameraBack};
    temp.add(dw::tweens(engine()).moveWorld(cam->object(), goal, cameraSeconds).ease(dw::Ease::OutQuad));
  }
  jump(first(), force);
  trace("first passenger jumps");
  co_await dw::waitSeconds(aheadSeconds);

  stepAhead(first());
  co_await dw::waitSeconds(soundAfterAheadSeconds);

  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->startCnt > landingSoundAboveCount && ui->isFlag) play(1, landingVolume);
  co_await dw::waitSeconds(secondJumpAfterSoundSeconds);

  jump(second(), force);
  trace("second passenger jumps");
  co_await dw::waitSeconds(aheadSeconds);

  stepAhead(second());
  co_await dw::waitSeconds(clearAfterAheadSeconds);

  trace("landed");

  if (GameManager* game = GameManager::instance(engine()))
    game->OnClearStage();
  else
    log().write("VerTest on \"" + object().name() + "\": the passengers landed but no GameManager is there to clear the stage");
  wave(engine(), human.get(), 1.0f);
  co_await dw::waitSeconds(secondWaveSeconds);

  wave(engine(), human2.get(), -1.0f);
}

}  // namespace dw::game
