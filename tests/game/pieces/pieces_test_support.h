#pragma once
// A small game with pieces: the flow game's managers and stages, a main camera looking at stage 0, the
// touch manager with its switch sound, and the interface, so touches go through the real pointer, the
// interface's pointer query, the camera's picking ray and the physics ray cast.

#include <filesystem>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/input/pointer.h"
#include "engine/scene/object.h"
#include "engine/ui/interface.h"
#include "game/pieces/touch_manager.h"
#include "tests/game/flow/flow_test_support.h"

namespace pieces_test {

using services_test::LogCapture;
using services_test::TempDir;

/// Seconds of game time of one frame of the tests.
inline constexpr double frameSeconds = 1.0 / 60;

/// Writes a short quiet clip `name`.wav into `dir`/sounds.
void writeClip(const std::filesystem::path& dir, const std::string& name, double seconds = 0.5);

/// The game before its first frame: add pieces to `stage` (stage 0, inactive until then), then start().
struct PiecesGame {
  /// In a data folder and preferences of its own, which last as long as the game.
  explicit PiecesGame(int stageCount = 2);

  /// Runs the first frame: stage 0 becomes active and its pieces wake up.
  void start() { frame(); }
  dw::Engine& engine() { return game.engine(); }
  dw::Scene& scene();
  void frame() { engine().frame(frameSeconds); }
  void run(double seconds);

  /// Where the main camera shows a world point, in pixels from the top left.
  dw::Vec2 pixelOf(const dw::Vec3& world) const;
  void press(const dw::Vec2& px) { pointer.press(px); frame(); }
  void moveTo(const dw::Vec2& px) { pointer.move(px); frame(); }
  void release(const dw::Vec2& px) { pointer.release(px); frame(); }
  /// Down where the camera sees `world`, up one frame later, as a finger's tap.
  void tap(const dw::Vec3& world);
  /// Down at `from`, moves by `by` pixels over `frames` frames, up there.
  void drag(const dw::Vec2& from, const dw::Vec2& by, int frames = 6);

  /// A pull pin: the pin object (tag "Pin", a 3 x 0.5 box, its pull sound, PinMove), its drag handle,
  /// a head with a sphere collider and a body with a box collider, turned `degrees` about z.
  dw::Object& addPin(const std::string& name, const dw::Vec3& at, float degrees = 0.0f);
  /// A water switch (tag "WaterOn", a unit box): its hidden water, then its lever.
  dw::Object& addSwitch(const std::string& name, const dw::Vec3& at);
  /// A full-screen interface button above the stage.
  dw::Object& addScreenButton();

  /// Sends sound to SDL's silent driver before anything opens the device.
  struct SilentSound {
    SilentSound();
  };

  LogCapture logs;  // first: quiet from the start
  SilentSound silent;
  TempDir dir;              // made before the game, removed after it
  dw::PrefsDatabase prefs;
  flow_test::FlowGame game;
  dw::Object& stage;
  dw::ui::Interface& ui;
  dw::Pointer& pointer;
  dw::Camera* camera = nullptr;
  dw::game::TouchManager* touch = nullptr;
  dw::AudioSource* switchSound = nullptr;
};

/// Local z angle of an object in degrees, in [0, 360).
float zAngle(const dw::Object& o);
/// The smallest turn between two angles, degrees.
float angleGap(float a, float b);

}  // namespace pieces_test
