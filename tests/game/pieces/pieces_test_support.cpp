/*
 * Builds the world that the piece tests run in and plays the finger that touches it. The
 * constructor sets up sound, camera and touch input on top of the flow game; a test then adds
 * pieces to the stage and runs the first frame, which wakes them. Taps and drags are turned into
 * pointer events with one frame after each, so a touch is handled before the next arrives. The
 * order in which a piece's children are created matters, because tests reach them by index.
 */
#include "tests/game/pieces/pieces_test_support.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_device.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "tests/support/wav_file.h"
#include "game/pieces/pin_move.h"

using namespace dw::game;

namespace pieces_test {

// The last argument replaces a value already in the environment, so the dummy driver is used
// whatever the machine has set.
PiecesGame::SilentSound::SilentSound() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

void writeClip(const std::filesystem::path& dir, const std::string& name, double seconds) {
  dw::test::writeWav(dir / "sounds" / (name + ".wav"), seconds, 22050, 600);
}

PiecesGame::PiecesGame(int stageCount)
    : prefs(dir.path(), logs.log()),
      game(logs.log(), dir.path(), &prefs, stageCount),
      stage(*game.stages.child(0)),
      ui(dw::ui::Interface::install(game.engine(), dir.path())),
      pointer(dw::Pointer::of(game.engine())) {
  // The clip has to be on disk before a source named "tick" plays; the content folder set next is
  // the one it was written to.
  writeClip(dir.path(), "tick");
  dw::AudioDevice::of(engine()).setContentDir(dir.path());
  dw::Object& eye = scene().createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 0, -10});
  camera = &eye.addComponent<dw::Camera>();
  dw::Object& input = scene().createObject("Touch");
  switchSound = &input.addComponent<dw::AudioSource>();
  switchSound->clip = "tick";
  touch = &input.addComponent<TouchManager>();
}

dw::Scene& PiecesGame::scene() { return engine().scene(); }

void PiecesGame::run(double seconds) {
  // Rounds to whole frames: 0.2 s is 12 and 1.1 s is 66. Plain truncation could drop a frame when
  // the division lands just below a whole number.
  const int frames = static_cast<int>(std::lround(seconds / frameSeconds));
  for (int i = 0; i < frames; ++i) frame();
}

dw::Vec2 PiecesGame::pixelOf(const dw::Vec3& world) const {
  const dw::Vec3 p = camera->worldToScreenPoint(world, ui.screenSize());
  return {p.x, p.y};
}

void PiecesGame::tap(const dw::Vec3& world) {
  // Worked out once, so press and release share one pixel even if the press moves something.
  const dw::Vec2 px = pixelOf(world);
  press(px);
  release(px);
}

void PiecesGame::drag(const dw::Vec2& from, const dw::Vec2& by, int frames) {
  press(from);
  // Starts at 1 because the press already stands at `from`. A drag of 120 pixels over 6 frames
  // stops at 20, 40 and so on to 120, so the release adds no travel.
  for (int i = 1; i <= frames; ++i) moveTo(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
  release(from + by);
}

dw::Object& PiecesGame::addPin(const std::string& name, const dw::Vec3& at, float degrees) {
  dw::Object& pin = stage.createChild(name);
  pin.setTag("Pin");
  pin.transform().setLocalPosition(at);
  pin.transform().setLocalEulerAngles({0, 0, degrees});
  pin.addComponent<dw::BoxCollider>().setSize({3.0f, 0.5f, 0.5f});
  pin.addComponent<dw::AudioSource>().clip = "tick";
  pin.addComponent<PinMove>();
  // Handle, Head and Body must stay children 0, 1 and 2.
  pin.createChild("Handle");
  dw::Object& head = pin.createChild("Head");
  head.transform().setLocalPosition({-1.7f, 0, 0});
  head.addComponent<dw::SphereCollider>().setRadius(0.3f);
  pin.createChild("Body").addComponent<dw::BoxCollider>().setSize({3.0f, 0.2f, 0.2f});
  return pin;
}

dw::Object& PiecesGame::addSwitch(const std::string& name, const dw::Vec3& at) {
  dw::Object& sw = stage.createChild(name);
  sw.setTag("WaterOn");
  sw.transform().setLocalPosition(at);
  sw.addComponent<dw::BoxCollider>();
  sw.createChild("Water").setActive(false);
  sw.createChild("Lever");
  return sw;
}

dw::Object& PiecesGame::addScreenButton() {
  dw::Object& root = scene().createObject("Interface");
  root.addComponent<dw::ui::InterfaceRoot>();
  dw::Object& button = root.createChild("Cover");
  button.addComponent<dw::ui::Button>();
  return button;
}

float zAngle(const dw::Object& o) { return o.transform().localEulerAngles().z; }

float angleGap(float a, float b) {
  // Whole turns drop out first, then the shorter way round is taken: 350 and 10 differ by 340,
  // which gives 20, and -90 against 270 gives 0.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

}  // namespace pieces_test
