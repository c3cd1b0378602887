/*
 * Builds a complete playable stage in code and gives the tests a handle to drive it and read it
 * back. The constructor writes silent sounds and saved settings into a temporary directory, starts
 * the flow game on them, fills the first stage, wires VerTest to its neighbours and runs the first
 * frame. From there a test moves the boat or restarts, lets frames run relative to a marked time,
 * and compares stored events, the saved stage index and a snapshot from stateOf.
 */
#include "tests/game/world/boat_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_device.h"
#include "engine/event/event.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "tests/support/wav_file.h"
#include "game/flow/saved_keys.h"
#include "game/world/save_water_position.h"
#include "platform/haptics/haptics.h"

using namespace dw::game;

namespace boat_test {

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of silence.
void writeWav(const fs::path& file, double seconds) { dw::test::writeWav(file, seconds, 8000, 0); }

dw::Object& passenger(dw::Object& stage, const char* name, const dw::Vec3& at) {
  dw::Object& p = stage.createChild(name);
  p.setTag("Human");
  p.transform().setPosition(at);
  p.addComponent<dw::SphereCollider>().setRadius(0.2f);
  // Floating still, so a jump shows as the only velocity it has.
  auto& body = p.addComponent<dw::RigidBody>();
  body.setUseGravity(false);
  // stateOf reads this drag back and the tests expect exactly 0.5 in play, so a change here must
  // be made there too.
  body.setDrag(0.5f);
  return p;
}

}  // namespace

BoatGame::BoatGame(const BoatOptions& options) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  events.reserve(64);

  fs::create_directories(dir.path() / "sounds");
  for (const std::string& clip : {waterClip, ashoreClip, slideClip}) writeWav(dir.path() / "sounds" / (clip + ".wav"), 10);

  prefs = std::make_unique<dw::PrefsDatabase>(dir.path(), logs.log());
  // The stored values are inverted: 0 means on and 1 means off, for sound and vibration alike.
  // They are written before the game is built on this store.
  prefs->scrambled().setInt(saved_keys::AudioListen, options.soundOn ? 0 : 1);
  prefs->scrambled().setInt(saved_keys::Vibrat, options.vibrationOn ? 0 : 1);
  prefs->plain().save();
  game = std::make_unique<flow_test::FlowGame>(logs.log(), dir.path(), prefs.get(), 3);
  dw::registerRenderComponents(engine().components());  // the fail effect is copied by its registered fields
  dw::Event::setRaiseObserver(engine(), [this](const dw::Event& e) { events.push_back(e.name()); });
  dw::AudioDevice::of(engine()).setContentDir(dir.path());
  dw::platform::Haptics::of(engine()).settings().useController = false;
  flow_test::addScreens(*game->ui, engine().scene().createObject("Screens"));
  dw::Scene& scene = engine().scene();

  dw::Object& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({3.0f, 3.0f, -10.0f});  // anywhere but where play puts it
  camera = &cam.addComponent<dw::Camera>();
  rig = &cam.createChild("Sub camera");
  mover = &cam.addComponent<CameraMoveTest>();

  // The flow game gives every stage a bare clear point as its first child; here it moves to a jetty, so
  // that the stage's first child is the touch guard.
  stage = game->stages.child(0);
  touchGuard = &stage->createChild("Touch guard");
  touchGuard->setActive(false);
  // The stage's home brings its clear point back at every restart, next and back, as the game's stages do.
  dw::Object& home = stage->createChild("Home");
  home.transform().setPosition({homeX, 0.0f, 0.0f});
  home.addComponent<SaveWaterPosition>();
  clearPoint = stage->findChild("ClearPoint");
  clearPoint->setParent(&home, false);
  auto& volume = clearPoint->addComponent<dw::BoxCollider>();
  // Centred on x = 4, a width of 3 gives a near edge at 2.5, so the boat's start at -4 lies 6.5
  // short of it.
  volume.setSize({3.0f, 3.0f, 3.0f});
  volume.setIsTrigger(true);

  boat = &stage->createChild("paper boat");
  boat->transform().setPosition(boatStart);
  boatBody = &boat->addComponent<dw::RigidBody>();
  boatBody->setDrag(0.5f);
  boatBody->setAngularDrag(2.0f);
  // Held in place: the tests move it where they want it to be.
  boatBody->setFreezePosition(true, true, true);
  // Only the turn about z stays free, the one that keeps the boat within the z = 0 plane.
  boatBody->setFreezeRotation(true, true, false);
  auto& hull = boat->addComponent<dw::CapsuleCollider>();
  // With the axis along x the hull reaches 0.4 above the boat's centre. One test relies on this: a
  // fail line centred at y = 1.2 starts at 0.7, so a boat at y = 0 stays below it and one at 0.5
  // reaches 0.9.
  hull.setRadius(0.4f);
  hull.setHeight(2.0f);
  hull.setAxis(dw::CapsuleAxis::X);
  sound = &boat->addComponent<dw::AudioSource>();
  if (options.meshModel) {
    boat->addComponent<dw::MeshRenderer>();
  } else {
    // stateOf counts direct children by the prefix "part", so these names matter.
    for (int i = 0; i < 5; ++i) boat->createChild("part " + std::to_string(i));
  }

  human = &passenger(*stage, "human", humanStart);
  human2 = &passenger(*stage, "human2", human2Start);

  failLine = &stage->createChild("Fail line");
  failLine->setTag("FailLine");
  failLine->transform().setPosition(inFailLine);
  auto& line = failLine->addComponent<dw::BoxCollider>();
  line.setSize({4.0f, 1.0f, 1.0f});
  line.setIsTrigger(true);

  fireBall = &stage->createChild("Fire ball");
  fireBall->setTag("FireBall");
  fireBall->transform().setPosition({-12.0f, 0.0f, 0.0f});
  fireBall->addComponent<dw::SphereCollider>();

  failEffect = &stage->createChild("Fail effect");
  failEffect->setActive(false);
  auto& smoke = failEffect->addComponent<dw::Effect>();
  // Short enough for a copy to be gone when the fire ball test looks for it, about 1.9 s after the
  // failure.
  smoke.duration = 0.5f;

  ver = &boat->addComponent<VerTest>();
  ver->human = human->ref();
  ver->human2 = human2->ref();
  ver->failEffect = failEffect->ref();
  ver->isLeft = options.isLeft;
  ver->isMoveStage = options.tall;
  ver->minMapHeight = options.minMapHeight;
  ver->maxMapHeight = options.maxMapHeight;
  ver->audioClips = {waterClip, ashoreClip, slideClip};
  ver->isWaterSound = options.waterSound;

  // Runs after the fields above are set, so a test can override them or detach objects before play
  // begins.
  if (options.beforeStart) options.beforeStart(*this);

  game->firstFrame();
  mark();
}

BoatGame::~BoatGame() {
  // The observer appends to events, which is declared after game and would be destroyed first.
  // Ending the game here keeps the list alive for anything raised during teardown.
  game.reset();
}

void BoatGame::run(double seconds) { engine().runFor(seconds); }

void BoatGame::runUntil(double seconds) {
  // Times count from the mark, not from the previous call: runUntil(1.45) followed by
  // runUntil(1.55) adds only about 0.1 s. A time already passed runs nothing.
  const double left = mark_ + seconds - engine().clock().time();
  if (left > 0) run(left);
}

void BoatGame::mark() { mark_ = engine().clock().time(); }

void BoatGame::moveBoat(const dw::Vec3& p) {
  // Taken before the boat moves, since the passengers shift by the same offset. From -4 to 3.5 it
  // is 7.5, which takes the first passenger from -4.5 to 3.
  const dw::Vec3 by = p - boat->transform().position();
  boat->transform().setPosition(p);
  for (dw::Object* person : {human, human2})
    if (person->parent() == stage) person->transform().setPosition(person->transform().position() + by);
  engine().runFrames(1);
  mark();
}

// Neither runs a frame nor marks the time, so a later runUntil still counts from the old mark
// unless the test calls mark(). The fire ball and fail line stay where the test left them.
void BoatGame::restart() {
  game->stageManager->OnResetBtn();
  boat->transform().setPosition(boatStart);
  human->transform().setPosition(humanStart);
  human2->transform().setPosition(human2Start);
}

int BoatGame::raised(const std::string& name) const {
  // Counts since construction; a restart does not clear the list, so a second failure reads as 2.
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

int BoatGame::storedIndex() { return prefs->scrambled().getInt(saved_keys::StageLevel, 0); }

int BoatGame::mediumImpacts() { return dw::platform::Haptics::of(engine()).played(dw::platform::HapticImpact::Medium); }

std::string BoatGame::playing() const { return sound->isPlaying() ? sound->clip : std::string(); }

BoatState stateOf(BoatGame& g) {
  BoatState s{};
  s.colliderOn = g.boat->getComponent<dw::CapsuleCollider>()->enabled();
  s.gravity = g.boatBody->useGravity();
  s.kinematic = g.boatBody->isKinematic();
  if (dw::MeshRenderer* mesh = g.boat->getComponent<dw::MeshRenderer>()) {
    s.visibleParts = mesh->enabled() ? 1 : 0;
  } else {
    // Children of a part are not counted, so a deck placed inside the fifth part leaves the number
    // at 5.
    for (std::size_t i = 0; i < g.boat->childCount(); ++i)
      if (g.boat->child(i)->name().starts_with("part") && g.boat->child(i)->activeSelf()) ++s.visibleParts;
  }
  s.passengersOnStage = g.human->parent() == g.stage && g.human2->parent() == g.stage;
  s.passengerDrag = g.human->getComponent<dw::RigidBody>()->drag();
  return s;
}

}  // namespace boat_test
