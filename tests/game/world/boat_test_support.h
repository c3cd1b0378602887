#pragma once
// The flow game with a real boat on stage 0: a main camera with its follow and rig, and on the stage a
// touch guard, the clear point at a jetty, the boat with its model, two passengers, a fail line, a fire
// ball and the fail effect waiting to be copied. Everything sits in the z = 0 plane; the tests move the
// boat (or the fire ball) by hand and let the physics report what it now touches.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs_database.h"
#include "engine/scene/object.h"
#include "game/world/camera_move_test.h"
#include "game/world/ver_test.h"
#include "tests/game/flow/flow_test_support.h"

namespace boat_test {

class BoatGame;

/// How the stage is built.
struct BoatOptions {
  /// A tall stage: the camera pans from `minMapHeight` to `maxMapHeight`, then follows the boat.
  bool tall = false;
  float minMapHeight = -6.0f;
  float maxMapHeight = 12.0f;
  /// The boat is one mesh without children instead of a model of five parts.
  bool meshModel = false;
  bool isLeft = true;
  /// Sound and vibration settings as the player left them.
  bool soundOn = true;
  bool vibrationOn = true;
  bool waterSound = true;
  /// Runs when everything is built, before the first frame shows the stage.
  std::function<void(BoatGame&)> beforeStart = {};
};

/// World x of the clear point; its trigger volume spans 1.5 either side.
constexpr float homeX = 4.0f;
/// Where the boat floats at the start.
const dw::Vec3 boatStart{-4.0f, 0.0f, 0.0f};
/// Where the passengers float at the start, just above the boat.
const dw::Vec3 humanStart{-4.5f, 1.5f, 0.0f};
const dw::Vec3 human2Start{-3.5f, 1.5f, 0.0f};
/// Boat positions inside the clear point: farther than 1 from its x (the slide sounds) and within 1.
const dw::Vec3 inClearPointFar{2.5f, 0.0f, 0.0f};
const dw::Vec3 inClearPointNear{3.5f, 0.0f, 0.0f};
/// A boat position inside the fail line's volume.
const dw::Vec3 inFailLine{-4.0f, -8.0f, 0.0f};
/// Clip names of VerTest's three sounds; each is a 10 s file, so it plays on while a test looks.
inline const std::string waterClip = "water", ashoreClip = "ashore", slideClip = "slide";

class BoatGame {
 public:
  explicit BoatGame(const BoatOptions& options = {});
  ~BoatGame();

  dw::Engine& engine() { return game->engine(); }
  /// Runs frames of 1/60 s for `seconds` of game time.
  void run(double seconds);
  /// Runs until `seconds` after the frame of the last mark().
  void runUntil(double seconds);
  /// Remembers the time of the last frame run.
  void mark();
  /// Puts the boat at `p`, its passengers along with it while they sit on the stage, and runs one frame,
  /// in whose physics the boat touches what is there; marks that frame.
  void moveBoat(const dw::Vec3& p);
  /// Restarts the stage as the fail screen does; the boat and its passengers go back to the start, as
  /// the stage's position keepers would put them.
  void restart();
  /// Stage events raised so far, by name.
  int raised(const std::string& name) const;
  /// The stage index in the store: 1 once stage 0 was cleared.
  int storedIndex();
  int mediumImpacts();
  /// The clip the boat's source plays now, or "" when it is silent.
  std::string playing() const;
  dw::Vec3 cameraAt() { return camera->object().transform().position(); }

  dw::test::TempDir dir;
  dw::test::LogCapture logs;
  std::unique_ptr<dw::PrefsDatabase> prefs;
  std::unique_ptr<flow_test::FlowGame> game;
  std::vector<std::string> events;
  dw::Camera* camera = nullptr;
  dw::game::CameraMoveTest* mover = nullptr;
  dw::Object* rig = nullptr;
  dw::Object* stage = nullptr;
  dw::Object* touchGuard = nullptr;
  dw::Object* clearPoint = nullptr;
  dw::Object* boat = nullptr;
  dw::game::VerTest* ver = nullptr;
  dw::RigidBody* boatBody = nullptr;
  dw::AudioSource* sound = nullptr;
  dw::Object* human = nullptr;
  dw::Object* human2 = nullptr;
  dw::Object* failLine = nullptr;
  dw::Object* fireBall = nullptr;
  dw::Object* failEffect = nullptr;

 private:
  double mark_ = 0;
};

/// Everything of a boat that its failures and its clear change, and BoatReset puts back.
struct BoatState {
  bool colliderOn;
  bool gravity;
  bool kinematic;
  /// Active children of the model, or 1 / 0 for a shown / hidden mesh.
  int visibleParts;
  bool passengersOnStage;
  float passengerDrag;
};
BoatState stateOf(BoatGame& g);

}  // namespace boat_test
