#include "game/world/ver_test.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "game/world/camera_move_test.h"
#include "platform/haptics/haptics.h"

namespace dw::game {

namespace {

// How far the boat rocks, Euler degrees, and how long one way takes.
const dw::Vec3 rockAngles{-5.0f, 0.0f, 3.0f};
constexpr float rockSeconds = 1.5f;
constexpr float waterVolume = 0.8f;
// Drag of the passengers while floating; the landing raises it so their jumps die down quickly.
constexpr float floatingDrag = 0.5f;
// Children of a boat model: all of them come back at a restart.
constexpr int modelChildren = 5;

}  // namespace

void VerTest::describe(dw::TypeBuilder<VerTest>& t) {
  t.field("human", &VerTest::human);
  t.field("human2", &VerTest::human2);
  t.field("failEffect", &VerTest::failEffect);
  t.field("deck", &VerTest::deck);
  t.field("isLeft", &VerTest::isLeft);
  t.field("isMoveStage", &VerTest::isMoveStage);
  t.field("minMapHeight", &VerTest::minMapHeight);
  t.field("maxMapHeight", &VerTest::maxMapHeight);
  t.field("audioClips", &VerTest::audioClips);
  t.field("isWaterSound", &VerTest::isWaterSound);
  t.handler("BoatReset", &VerTest::BoatReset);
  t.handler("ClearTest", &VerTest::ClearTest);
}

void VerTest::onEnabled() {
  // A shake still running from the last attempt would drag the camera back to where it failed.
  shake_.kill();

  maincam = {};
  if (dw::Camera* cam = dw::Camera::main(scene())) {
    maincam = cam->ref<dw::Camera>();
    cam->object().transform().setPosition({CameraMoveTest::playX, 0.0f, CameraMoveTest::playZ});
  } else {
    log().write("VerTest on \"" + object().name() + "\": no main camera in the scene; the camera stays where it is");
  }

  dw::AudioSource* source = object().getComponent<dw::AudioSource>();
  audioSource = source ? source->ref<dw::AudioSource>() : dw::Ref<dw::AudioSource>{};

  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &VerTest::BoatReset);
    stages_ = stages->ref<StageManager>();
    if (isMoveStage) startPan();
  }

  isClear = false;
  temp.add(dw::tweens(engine())
               .rotateLocal(object(), rockAngles, rockSeconds)
               .ease(dw::Ease::InOutQuad)
               .loops(dw::TweenHandle::endless, dw::Loop::Yoyo));

  if (isWaterSound && soundOn()) play(0, waterVolume);
}

void VerTest::onDisabled() {
  isClear = false;
  temp.killAll();
  stopAllRoutines();
  clearCheck_ = 0;
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &VerTest::BoatReset);
  stages_ = {};
}

void VerTest::startPan() {
  dw::Camera* cam = maincam.get();
  if (!cam) return;
  dw::Object* stage = object().parent();
  dw::Object* guard = stage ? stage->child(0) : nullptr;
  if (guard == &object()) {
    // Switching the boat itself off at the end of the pan would end the stage's play.
    log().write("VerTest on \"" + object().name() + "\": a tall stage's first child must be its touch guard, not the boat");
    guard = nullptr;
  }
  if (guard && !guard->activeSelf()) guard->setActive(true);

  dw::Object& camObject = cam->object();
  camObject.transform().setPosition({CameraMoveTest::playX, minMapHeight, CameraMoveTest::playZ});
  temp.add(dw::tweens(engine())
               .moveWorld(camObject, {CameraMoveTest::playX, maxMapHeight, CameraMoveTest::playZ}, panSeconds)
               .ease(dw::Ease::InOutQuad)
               .delay(panDelaySeconds)
               .onComplete([self = ref<VerTest>(), guardRef = guard ? guard->ref() : dw::Ref<dw::Object>{}] {
                 VerTest* boat = self.get();
                 if (!boat) return;
                 if (CameraMoveTest* mover = boat->cameraMover())
                   mover->startRoutine(&CameraMoveTest::MainCamMove, boat->object().ref());
                 if (dw::Object* g = guardRef.get()) g->setActive(false);
               }));
}

void VerTest::trace(const char* what) {
  nlohmann::json fields;
  fields["what"] = what;
  // Where it happened, so a stage's maker can place the jetty by the boat's resting height.
  const dw::Vec3 p = object().transform().position();
  fields["x"] = std::round(double(p.x) * 100.0) / 100.0;
  fields["y"] = std::round(double(p.y) * 100.0) / 100.0;
  if (std::string_view(what) == "landed") fields["passengers"] = passengersAshore();
  dw::Trace::of(engine()).record("boat", fields);
}

void VerTest::BoatReset() {
  if (CameraMoveTest* mover = cameraMover()) mover->stopAllRoutines();
  passengersToStage();
  isStart = false;
  setVisible(modelChildren, true);
  setInPlay(true, false);
  setPassengerDrag(floatingDrag);
}

void VerTest::onTriggerEnter(dw::Collider& other) {
  dw::Object& entered = other.object();
  if (!isStart && entered.name() == "ClearPoint") {
    trace("in clear point");
    clearPoint = entered.ref();
    clearPos = entered.ref();
    isStart = true;
    clearCheck_ = startRoutine(&VerTest::CheckPosY);
    isClear = true;
  }
  // A line laid under rocks is named so ("Rock Line"); the fail screen's tip tells the two apart.
  if (entered.compareTag("FailLine")) failAtLine(entered.name().find("Rock") != std::string::npos);
}

void VerTest::onTriggerExit(dw::Collider& other) {
  if (other.object().name() != "ClearPoint") return;
  // Only the clear check ends: a fail line entered a moment ago must still fail the stage.
  stopRoutine(clearCheck_);
  clearCheck_ = 0;
  clearPoint = {};
  isStart = false;
}

void VerTest::onContactBegin(dw::Collider& other) {
  if (other.object().compareTag("FireBall")) failByFireBall();
}

void VerTest::setVisible(int children, bool visible) {
  dw::Object& boat = object();
  if (boat.childCount() == 0) {
    if (dw::MeshRenderer* mesh = boat.getComponent<dw::MeshRenderer>()) mesh->setEnabled(visible);
    return;
  }
  for (int i = 0; i < children; ++i)
    if (dw::Object* part = boat.child(static_cast<std::size_t>(i))) part->setActive(visible);
}

// In play the hull collides and gravity pulls; out of play neither, so nothing else can reach the boat.
void VerTest::setInPlay(bool inPlay, bool kinematic) {
  if (dw::CapsuleCollider* hull = object().getComponent<dw::CapsuleCollider>()) hull->setEnabled(inPlay);
  // On only for the slide home (out of play, kinematic); a burnt boat keeps nothing to touch with.
  if (dw::Object* d = deck.get())
    for (dw::Collider* c : d->getComponents<dw::Collider>()) c->setEnabled(!inPlay && kinematic);
  if (dw::RigidBody* body = object().getComponent<dw::RigidBody>()) {
    body->setUseGravity(inPlay);
    body->setIsKinematic(kinematic);
  }
}

void VerTest::setPassengerDrag(float perSecond) {
  for (dw::Ref<dw::Object>* person : {&human, &human2})
    if (dw::Object* p = person->get())
      if (dw::RigidBody* body = p->getComponent<dw::RigidBody>()) body->setDrag(perSecond);
}

void VerTest::passengersToStage() {
  for (dw::Ref<dw::Object>* person : {&human, &human2})
    if (dw::Object* p = person->get()) {
      p->setParent(object().parent(), true);
      ride(*p, false);
    }
}

void VerTest::ClearTest() {
  // Riders move to their seats on the deck during the slide: the one who jumps first nearer home, so
  // the second lands beside the first and not on them. A passenger the flood carried far off stays there.
  const float side = isLeft ? -1.0f : 1.0f;
  const dw::Vec3 boatAt = object().transform().position();
  for (dw::Ref<dw::Object>* person : {&human, &human2})
    if (dw::Object* p = person->get()) {
      const bool near = glm::length(p->transform().position() - boatAt) < seatReach;
      p->setParent(&object(), true);
      ride(*p, true);
      if (!near) continue;
      const bool first = (person == &human) == isLeft;
      const dw::Vec3 seat{(first ? side : -side) * seatX, seatY, 0.0f};
      temp.add(dw::tweens(engine()).moveLocal(*p, seat, seatSeconds).ease(dw::Ease::InOutQuad));
    }
}

void VerTest::ride(dw::Object& person, bool riding) {
  // A free body under the sliding boat is only put back beside it each frame; the water it slides
  // through would wash it off the deck. Held still on the boat, it rides it to the landing.
  if (dw::RigidBody* body = person.getComponent<dw::RigidBody>()) {
    body->setIsKinematic(riding);
    // Let go, it keeps nothing of the glide it rode, neither its speed nor the rocking's turn.
    if (!riding) {
      body->setVelocity({0.0f, 0.0f, 0.0f});
      body->setAngularVelocity({0.0f, 0.0f, 0.0f});
    }
  }
}

CameraMoveTest* VerTest::cameraMover() const {
  dw::Camera* cam = maincam.get();
  return cam ? cam->object().getComponent<CameraMoveTest>() : nullptr;
}

bool VerTest::soundOn() const {
  UIManager* ui = UIManager::instance(engine());
  return ui && ui->isFlag;
}

void VerTest::play(std::size_t clip, float volume) {
  dw::AudioSource* source = audioSource.get();
  if (!source || clip >= audioClips.size() || audioClips[clip].empty()) return;
  source->volume = volume;
  source->clip = audioClips[clip];
  source->play();
}

void VerTest::mediumImpact() {
  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->VibratOnOff == 0) dw::platform::Haptics::of(engine()).impact(dw::platform::HapticImpact::Medium);
}

}  // namespace dw::game
