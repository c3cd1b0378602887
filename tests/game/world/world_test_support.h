#pragma once
// A small game for the stage-world tests: the game-wide components, a few stages with stage 0 shown, real
// physics stepped at 60 frames a second, and builders for the bodies a stage is made of.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/prefs/prefs_database.h"
#include "engine/scene/object.h"
#include "tests/game/flow/flow_test_support.h"

namespace dw {
class RigidBody;
}

namespace world_test {

/// One start of the game with `stages` stages. Build a stage's objects under stage(i) before start(),
/// as a stage file would hold them; start() shows stage 0 on the first frame.
class World {
 public:
  explicit World(int stages = 2);

  void start() { game->firstFrame(); }
  /// Runs frames of 1/60 s for `seconds` of game time.
  void run(double seconds);
  /// The restart button: stage off and on, then Reset.
  void restart() { game->stageManager->OnResetBtn(); }

  dw::Object& stage(int i = 0) { return *game->stages.child(static_cast<std::size_t>(i)); }
  dw::Engine& engine() { return game->engine(); }
  /// Root objects of the scene called `name` (copies land there).
  int rootsNamed(const std::string& name);

  flow_test::TempDir dir;
  flow_test::LogCapture logs;
  dw::PrefsDatabase prefs;
  std::unique_ptr<flow_test::FlowGame> game;
};

/// A box collider on a new object under `parent` at local `position`: solid (a wall, a ledge) or a trigger
/// volume.
dw::Object& box(dw::Object& parent, const std::string& name, const dw::Vec3& position, const dw::Vec3& size,
                bool trigger = false);
/// A water drop as the stages have them: a sphere of radius 0.25 with a body of 0.2 kg kept in the z = 0
/// plane, tagged `tag`.
dw::Object& drop(dw::Object& parent, const dw::Vec3& position, const std::string& tag = "Water");
/// The rigid body of `o`; it must have one.
dw::RigidBody& body(dw::Object& o);

/// A mono 16-bit WAV of `seconds` of a quiet tone, for sources that must be heard playing.
void writeWav(const std::filesystem::path& file, double seconds);

}  // namespace world_test
