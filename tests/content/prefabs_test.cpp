// The prefab files as stages use them: every one placed on a stage of a small game runs and restarts
// without a complaint, and the pieces whose child structure the game relies on work through a stage file
// that places them in one line each: the water switch a tap opens, the carrier that takes its bar, the
// fire ball three drops put out, the ice block that melts and the water wheel gate that opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_components.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/ui/interface_components.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_manager.h"
#include "game/pieces/pieces_components.h"
#include "game/services/service_components.h"
#include "game/world/fire_ball.h"
#include "game/world/ice_water.h"
#include "game/world/waterwheel.h"
#include "game/world/world_components.h"
#include "tests/content/content_test_support.h"
#include "tests/game/pieces/pieces_test_support.h"

using namespace dw::game;

namespace {

using content_test::registerEverything;

/// The small game with pieces, its main camera framing the stage as the game's stages do, and the real
/// content folder behind sounds and the drops that water bodies make.
struct PrefabStage {
  PrefabStage() : game(2) {
    registerEverything(game.engine().components());
    game.camera->fieldOfView = 30;
    game.camera->object().transform().setPosition({0, 0, -47.5f});
    dw::AudioDevice::of(game.engine()).setContentDir(DW_CONTENT_DIR);
    game.switchSound->clip = "switch";
    dw::SceneLoading::of(game.engine()).setContentDir(DW_CONTENT_DIR);
    // Cleared last, so that lines logged during set-up don't count against the tests that require
    // an empty log.
    game.logs.clear();
  }

  /// Writes a stage file whose root holds `children` (JSON objects, comma-separated), loads it against
  /// the content folder and puts it on stage 0, which shows it at start().
  dw::Object& place(const std::string& children) {
    // The file goes into the game's own temporary folder, while the prefabs it names are looked up
    // in the content folder given to the loader.
    const std::filesystem::path file = game.dir.path() / "stage.json";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the loader opens the file.
    std::ofstream(file) << R"({"prefab": "Pieces", "object": {"name": "Pieces", "children": [)" << children << "]}}";
    // The tree is adopted under the stage object, and its root is kept so that tests can check
    // what has been handed back to it.
    pieces = &game.scene().adopt(dw::SceneLoader(game.engine().components(), DW_CONTENT_DIR).loadPrefab(file.string()), &game.stage);
    return *pieces;
  }
  dw::Object& find(const std::string& path) {
    dw::Object* o = game.scene().findPath("Stages/#0/Pieces/" + path);
    // Throws instead of returning null, so a mistyped path ends the test with its name and callers
    // can use the reference unchecked.
    if (!o) throw std::runtime_error("no " + path + " on the stage");
    return *o;
  }
  void start() { game.start(); }
  void run(double seconds) { game.run(seconds); }
  void restart() { game.game.stageManager->OnResetBtn(); }
  /// Scene roots called `name` (copies of effects land there).
  int rootsNamed(const std::string& name) {
    // Looks at the roots only; an object of the same name deeper in the scene is not counted.
    int n = 0;
    for (std::size_t i = 0; i < game.scene().rootCount(); ++i) n += game.scene().root(i)->name() == name ? 1 : 0;
    return n;
  }
  std::string logText() const {
    std::string all;
    for (const std::string& line : game.logs.lines()) all += "\n  " + line;
    return all;
  }

  pieces_test::PiecesGame game;
  dw::Object* pieces = nullptr;
};

/// A wall from the core prefabs, `w` by `h`, centred at (x, y).
std::string wall(const std::string& name, float x, float y, float w, float h) {
  // One size string feeds both overrides, so the collider and the drawn mesh can't drift apart. A
  // floor of height 1 centred at y = -3 has its top at -2.5.
  const std::string size = "[" + std::to_string(w) + ", " + std::to_string(h) + ", 1]";
  return R"({"prefab": "prefabs/wall.json", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(, 0], "overrides": [
      {"path": "", "component": "BoxCollider", "fields": {"size": )" + size + R"(}},
      {"path": "", "component": "MeshRenderer", "fields": {"size": )" + size + "}}]}";
}

float distance(const dw::Vec3& a, const dw::Vec3& b) {
  const dw::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// ---- every file ----------------------------------------------------------------------------------------

TEST(PrefabFiles, EachRunsAndRestartsOnAStageWithoutAComplaint) {
  // The list comes from the folder itself, so a prefab added there is tested without touching this
  // code.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DW_CONTENT_DIR) / "prefabs"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  // Directory iteration has no set order; sorting makes each run go through the files in the same
  // one.
  std::sort(files.begin(), files.end());
  // With an empty list the loop below would pass without having tested anything.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // Each prefab gets a new game, so neither its objects nor its log lines carry over to the
    // next.
    PrefabStage s;
    try {
      s.place(wall("Floor", 0, -3, 12, 1) + R"(, {"prefab": "prefabs/)" + file + R"(", "position": [0, 0, 0]})");
    } catch (const dw::SceneLoadError& e) {
      // A file that fails to load is reported and skipped, so the remaining prefabs are still
      // tested.
      ADD_FAILURE() << e.what();
      continue;
    }
    s.start();
    s.run(0.5);
    // The restart comes in mid-run, and the prefab then runs again: a complaint may come from the
    // first run, from the reset or from what the reset leaves behind.
    s.restart();
    s.run(0.5);
    EXPECT_TRUE(s.game.logs.lines().empty()) << "said:" << s.logText();
  }
}

// ---- water switch --------------------------------------------------------------------------------------

TEST(WaterSwitchPrefab, ATapOpensItUnlessTheTouchGuardCoversItAndARestartClosesItAgain) {
  struct Case {
    const char* cover;  // a prefab placed over the switch, or none
    bool opens;
  };
  // The loss zone, fail line and waterfall must let the tap through to the switch beneath them;
  // only the touch guard blocks it.
  for (const Case c : {Case{nullptr, true}, {"loss_zone.json", true}, {"fail_line.json", true},
                       {"waterfall.json", true}, {"touch_guard.json", false}}) {
    SCOPED_TRACE(c.cover ? c.cover : "uncovered");
    PrefabStage s;
    std::string stage = wall("Floor", 0, -6, 12, 1) + R"(, {"prefab": "prefabs/water_switch.json", "position": [0, 4, 0]})";
    if (c.cover)
      stage += R"(, {"prefab": "prefabs/)" + std::string(c.cover) + R"(", "name": "Cover", "position": [0, 4, 0], "active": true})";
    s.place(stage);
    dw::Object& water = s.find("Water Switch/Water");
    dw::Object& lever = s.find("Water Switch/Lever");
    s.start();
    ASSERT_FALSE(water.activeSelf()) << "hidden until opened";

    // The tap lands on the point where the switch and its cover both stand, so the cover is the
    // only thing that differs between the cases.
    s.game.tap({0, 4, 0});
    EXPECT_EQ(water.activeSelf(), c.opens);
    // The first drop's position before the water has had time to run, kept for comparison after
    // the restart. A switch that stayed shut gives a zero vector, which is never used, since that
    // case leaves the loop early.
    const dw::Vec3 spout = c.opens && water.childCount() ? water.child(0)->transform().position() : dw::Vec3(0, 0, 0);
    s.run(1.2);
    // The lever's handle, along its x at rest, stands upright once turned.
    const dw::Vec3 handle = lever.transform().localRotation() * dw::Vec3(1, 0, 0);
    // A quarter turn carries the x axis onto y, giving 1, and no turn gives 0. The absolute value
    // accepts a turn either way.
    EXPECT_NEAR(std::fabs(handle.y), c.opens ? 1.0f : 0.0f, 1e-3f);
    if (!c.opens) continue;
    ASSERT_GT(water.childCount(), 10u) << "the water is made as it appears";
    EXPECT_LT(water.child(0)->transform().position().y, spout.y - 1) << "and pours down";

    s.restart();
    EXPECT_FALSE(water.activeSelf()) << "hidden again";
    // No absolute value here: a lever left half a turn round would give -1 and fail.
    EXPECT_NEAR((lever.transform().localRotation() * dw::Vec3(1, 0, 0)).x, 1.0f, 1e-5f) << "the lever is back";
    // The second tap shows that the restart resets the switch itself, not just what is seen of it,
    // and that the drops start again from the spout instead of where they had fallen.
    s.game.tap({0, 4, 0});
    EXPECT_TRUE(water.activeSelf()) << "and opens again";
    EXPECT_NEAR(distance(water.child(0)->transform().position(), spout), 0, 1e-3f) << "with its water back at the spout";
    EXPECT_TRUE(s.game.logs.lines().empty()) << "said:" << s.logText();
  }
}

TEST(WaterSwitchPrefab, ItsWaterLeavesTheSpoutAsAStreamNotAsARectangleBelowIt) {
  PrefabStage s;
  // The water is made 6 units tall, so if the whole body appeared at once, its far drops would
  // break the 1 unit limit of the first check.
  s.place(wall("Floor", 0, -8, 16, 1) + R"(, {"prefab": "prefabs/water_switch.json", "position": [0, 6, 0],
      "overrides": [{"path": "Water", "component": "WaterFill", "fields": {"size": [3.2, 6]}}]})");
  dw::Object& water = s.find("Water Switch/Water");
  s.start();
  s.game.tap({0, 6, 0});
  const float spoutY = water.transform().position().y;
  // The farthest shown drop below the spout and the widest off its middle, and how many wait hidden.
  auto shown = [&] {
    // Hidden drops are counted but not measured. `below` starts at 0, so a drop above the spout
    // leaves it unchanged, and `aside` can be taken from x = 0 because the switch stands there.
    struct { float below = 0, aside = 0; int hidden = 0, total = 0; } o;
    for (std::size_t i = 0; i < water.childCount(); ++i) {
      const dw::Object& drop = *water.child(i);
      ++o.total;
      if (!drop.activeSelf()) { ++o.hidden; continue; }
      o.below = std::max(o.below, spoutY - drop.transform().position().y);
      o.aside = std::max(o.aside, std::fabs(drop.transform().position().x));
    }
    return o;
  };
  // Three looks at the same pour: almost nothing out at 0.05 seconds, a narrow stream with drops
  // still waiting at 0.55, and none left hidden by 3.55.
  s.run(0.05);
  const auto first = shown();
  ASSERT_GT(first.total, 50);
  EXPECT_LT(first.below, 1.0f) << "no water shows away from the spout";
  EXPECT_GT(first.hidden, first.total / 2) << "most of it still in the switch";
  s.run(0.5);
  const auto pouring = shown();
  EXPECT_GT(pouring.below, 2.5f) << "a stream reaches down";
  EXPECT_LT(pouring.aside, 1.2f) << "no wider than the switch";
  EXPECT_GT(pouring.hidden, 0) << "and keeps coming";
  s.run(3);
  EXPECT_EQ(shown().hidden, 0) << "all of it poured";
}

TEST(WaterBodyPrefab, WaterFallingFastSplashesWhereItLandsAndWaterAtRestDoesNot) {
  for (const bool high : {true, false}) {
    SCOPED_TRACE(high ? "falling 6 onto the floor" : "resting on the floor");
    PrefabStage s;
    // The floor's top is at -3.5 + 0.5 = -3, so water placed at y = 3 starts 6 units above it and
    // water at -3 starts level with it.
    s.place(wall("Floor", 0, -3.5, 12, 1) + R"(, {"prefab": "prefabs/water_body.json", "position": [0, )" +
            std::string(high ? "3" : "-3") + R"(, 0],
        "overrides": [{"path": "", "component": "WaterFill", "fields": {"size": [2, 1], "packed": true}}]})");
    s.start();
    // A splash is removed once it has played, so a single look at the end could miss it. This
    // keeps the highest number seen at once over 30 samples, 1.5 seconds in all.
    int most = 0;
    for (int i = 0; i < 30; ++i) {
      s.run(0.05);
      most = std::max(most, s.rootsNamed("Splash"));
    }
    if (high) {
      EXPECT_GE(most, 1) << "a splash as it lands";
      // The upper limit guards against a splash for every drop: many drops land close together,
      // yet no more than four splashes may exist at one time.
      EXPECT_LE(most, 4) << "now and then, not one per drop";
    } else {
      EXPECT_EQ(most, 0);
    }
    s.run(1);
    EXPECT_EQ(s.rootsNamed("Splash"), 0) << "each goes once played";
  }
}

// ---- bar carrier ---------------------------------------------------------------------------------------

TEST(BarCarrierPrefab, ATouchHandsItTheBarItTurnsWithAndARestartGivesTheBarBack) {
  PrefabStage s;
  // The carrier finds its bar through the `rotatebar` reference, which names another object in the
  // same stage file, so the two names must match.
  s.place(R"({"prefab": "prefabs/bar_carrier.json", "position": [0, 0, 0], "overrides": [
              {"path": "", "component": "RotateBarTest", "fields": {"rotatebar": {"ref": "Carried Bar"}}}]},
             {"prefab": "prefabs/bar.json", "name": "Carried Bar", "position": [2, 0, 0]})");
  dw::Object& carrier = s.find("Bar Carrier");
  dw::Object& bar = s.find("Carried Bar");
  s.start();
  s.game.tap({0, 0, 0});
  // Changing the parent must not move the bar: its world position is checked to be the same as
  // before the tap.
  EXPECT_EQ(bar.parent(), &carrier);
  EXPECT_NEAR(distance(bar.transform().position(), {2, 0, 0}), 0, 1e-4f) << "taken where it lies";

  s.run(4.5);  // the carrier's first quarter turn, clockwise
  // A clockwise quarter turn about the origin takes (x, y) to (y, -x), so the bar goes from (2, 0)
  // to (0, -2).
  EXPECT_NEAR(distance(bar.transform().position(), {0, -2, 0}), 0, 1e-3f);

  s.restart();
  // The restart has two things to undo, the change of parent and the turn. Restoring only the
  // local position under the carrier would fail here.
  EXPECT_EQ(bar.parent(), s.pieces) << "back under the stage";
  EXPECT_NEAR(distance(bar.transform().position(), {2, 0, 0}), 0, 1e-4f);
  EXPECT_TRUE(s.game.logs.lines().empty()) << "said:" << s.logText();
}

// ---- fire ball and ice ---------------------------------------------------------------------------------

TEST(FireBallPrefab, ThreeDropsPutItOutWithSmokeAndARestartBringsItBack) {
  PrefabStage s;
  // The drops start 3 units apart in height, so they reach the ball one after another and the
  // count can be read between the first hit and the second.
  s.place(wall("Floor", 0, -1, 6, 1) + R"(,
          {"prefab": "prefabs/fire_ball.json", "position": [0, -0.05, 0]},
          {"prefab": "prefabs/drop.json", "name": "Drop 1", "position": [0, 1.5, 0]},
          {"prefab": "prefabs/drop.json", "name": "Drop 2", "position": [0, 4.5, 0]},
          {"prefab": "prefabs/drop.json", "name": "Drop 3", "position": [0, 7.5, 0]})");
  dw::Object& ball = s.find("Fire Ball/Ball");
  // Taken once and read again after the restart: the ball is hidden when it goes out, not
  // destroyed, so the pointer stays good.
  auto* fire = ball.getComponent<FireBall>();
  s.start();
  s.run(0.7);
  EXPECT_EQ(fire->cnt, 1);
  EXPECT_TRUE(ball.activeSelf()) << "one drop is not enough";
  s.run(1.5);
  EXPECT_FALSE(ball.activeSelf());
  // Each drop is used up by its hit, which is why three separate ones are needed.
  for (const char* drop : {"Drop 1", "Drop 2", "Drop 3"}) EXPECT_FALSE(s.find(drop).activeSelf()) << drop;
  EXPECT_EQ(s.rootsNamed("Smoke"), 1);

  s.restart();
  // Asks for the ball to be active along with everything above it; its own switch alone would not
  // show that it is back in play.
  EXPECT_TRUE(ball.activeInScene());
  EXPECT_EQ(fire->cnt, 0);
  EXPECT_NEAR(distance(ball.transform().position(), {0, -0.05f, 0}), 0, 1e-4f);
  EXPECT_TRUE(s.game.logs.lines().empty()) << "said:" << s.logText();
}

/// An ice block on a floor, and a fire ball waiting aside that code puts onto the block's top and lifts
/// off again, one hit each time.
struct Ice : PrefabStage {
  Ice() {
    place(wall("Floor", 0, -0.5f, 12, 1) + R"(,
          {"prefab": "prefabs/ice_block.json", "position": [0, 1, 0]},
          {"prefab": "prefabs/fire_ball.json", "position": [-5, 0.45, 0]})");
    // These pointers are set after `place` has built the objects, and every helper below relies on
    // them.
    block = &find("Ice Block");
    ballObject = &find("Fire Ball/Ball");
    ice = block->getComponent<ICEWater>();
    start();
    run(1);  // the block settles on the floor
  }
  /// `n` hits on the block's top, wherever the block is.
  void hits(int n) {
    for (int i = 0; i < n; ++i) {
      // Worked out anew for each hit, because the block can move between hits or be pushed aside
      // by a test.
      const dw::Vec3 top = block->transform().position() + dw::Vec3(0, 1.44f, 0);
      put(top);
      // Two frames on the block register the contact, and two frames 3 units above it end the
      // contact, so the next placement counts as a new hit. Thirty hits take 30 x 4 / 60 = 2
      // seconds.
      run(2.0 / 60);
      put(top + dw::Vec3(0, 3, 0));
      run(2.0 / 60);
    }
  }
  void put(const dw::Vec3& at) {
    ballObject->transform().setPosition(at);
    // Without this the ball would keep the speed gained by falling since its last placement and
    // strike the block harder each time.
    ballObject->getComponent<dw::RigidBody>()->setVelocity({0, 0, 0});
  }
  // The block's parts are taken by position: the first child is the ice model and the second the
  // water, so reordering them in the prefab breaks these tests.
  dw::Object& model() { return *block->child(0); }
  dw::Object& water() { return *block->child(1); }
  // Ice needs all three at once: the model shown, the water hidden and the collider on.
  bool solid() { return model().activeSelf() && !water().activeSelf() && block->getComponent<dw::BoxCollider>()->enabled(); }

  dw::Object* block = nullptr;
  dw::Object* ballObject = nullptr;
  ICEWater* ice = nullptr;
};

TEST(IceBlockPrefab, ThirtyHitsMeltItIntoIceWaterThatPutsAFireBallOutAtOnce) {
  Ice i;
  // Stopping one hit short pins the limit exactly: 29 hits leave the block solid and the next one
  // melts it.
  i.hits(29);
  EXPECT_TRUE(i.solid());
  i.hits(1);
  EXPECT_FALSE(i.solid());
  ASSERT_TRUE(i.water().activeSelf());
  ASSERT_GT(i.water().childCount(), 5u);
  // The tag is checked on each drop, since the drops are what the ball touches.
  for (std::size_t d = 0; d < i.water().childCount(); ++d) EXPECT_TRUE(i.water().child(d)->compareTag("IceWater"));

  // Three frames are enough here, whereas ordinary drops must hit the ball three times to put it
  // out.
  i.put(i.block->transform().position());  // into the melting water
  i.run(3.0 / 60);
  EXPECT_FALSE(i.ballObject->activeSelf()) << "one touch of ice water";
  ASSERT_EQ(i.rootsNamed("Smoke"), 1);
  EXPECT_TRUE(i.game.logs.lines().empty()) << "said:" << i.logText();
}

TEST(IceBlockPrefab, ARestartMakesItIceAgainAndItsNextWaterPoursFromWhereItThenMelts) {
  Ice i;
  i.hits(30);
  // The drops have to be well away from the block before the restart; otherwise leftover positions
  // would go unnoticed.
  i.run(1.5);  // the water runs away over the floor
  i.restart();
  EXPECT_TRUE(i.solid());
  EXPECT_NEAR(distance(i.block->transform().localPosition(), {0, 1, 0}), 0, 1e-4f);

  // Three units to the side, so drops that came back at the block's old place would be about 3
  // away in x, far over the limit of 1 below.
  i.block->transform().setPosition({3, 1, 0});  // pushed aside this time
  i.run(0.5);
  i.hits(30);
  ASSERT_FALSE(i.solid());
  // Read after the melting, so the drops are compared with where the block stands now, not with
  // where it was put.
  const dw::Vec3 at = i.block->transform().position();
  for (std::size_t d = 0; d < i.water().childCount(); ++d) {
    const dw::Vec3 p = i.water().child(d)->transform().position();
    EXPECT_LT(std::fabs(p.x - at.x), 1.0f) << "drop " << d;
    EXPECT_LT(std::fabs(p.y - at.y), 1.0f) << "drop " << d;
  }
}

// ---- water wheel gate ----------------------------------------------------------------------------------

TEST(WaterWheelGatePrefab, EnoughWaterInItsBasinOpensItAndARestartClosesIt) {
  PrefabStage s;
  s.place(R"({"prefab": "prefabs/water_wheel_gate.json", "position": [0, 0, 0]},
             {"prefab": "prefabs/water_body.json", "position": [0, 1.2, 0], "overrides": [
               {"path": "", "component": "WaterFill", "fields": {"size": [2.4, 2], "count": 10}}]})");
  dw::Object& pin = s.find("Water Wheel Gate/Gate Pin");
  dw::Object& door = s.find("Water Wheel Gate/Gate Door");
  auto* wheel = s.find("Water Wheel Gate/Wheel").getComponent<Waterwheel>();
  s.start();
  // The closed positions, recorded before any water has run; the opened and the reset positions
  // are both measured against them.
  const dw::Vec3 pinAt = pin.transform().position(), doorAt = door.transform().position();
  s.run(1);
  // The count must be above `clearCnt`, and `isFlag` going false marks that the gate has been set
  // off. The parts get another 3.5 seconds to finish moving.
  EXPECT_GT(wheel->waterCnt, wheel->clearCnt);
  EXPECT_FALSE(wheel->isFlag);
  s.run(3.5);
  // Both values are added to the starting height, so the sign of each one decides which way its
  // part travels.
  EXPECT_NEAR(pin.transform().position().y, pinAt.y + wheel->downValue, 1e-3f);
  EXPECT_NEAR(door.transform().position().y, doorAt.y + wheel->upValue, 1e-3f);

  s.restart();
  // The flag has to be true again along with the positions, since it is false once the gate has
  // been set off.
  EXPECT_TRUE(wheel->isFlag);
  EXPECT_NEAR(distance(pin.transform().position(), pinAt), 0, 1e-4f);
  EXPECT_NEAR(distance(door.transform().position(), doorAt), 0, 1e-4f);
  EXPECT_TRUE(s.game.logs.lines().empty()) << "said:" << s.logText();
}

}  // namespace
