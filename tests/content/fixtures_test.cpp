// The fixture stages of tests/fixtures/ played in the game scene in place of stage 0: what the trace of a
// run cannot show (the smoke and the fire sound, the people left on the clear screen, the gate, the tall
// stage's camera) and a restart mid-play that puts every object of the stage back as it was loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/input/pointer.h"
#include "engine/ui/text.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "game/flow/flow_components.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_manager.h"
#include "game/flow/stage_swap.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/pieces_components.h"
#include "game/pieces/pin_move.h"
#include "game/pieces/spark_effect_test.h"
#include "game/services/service_components.h"
#include "game/world/fire_ball.h"
#include "game/world/human_down.h"
#include "game/world/ice_water.h"
#include "game/world/stranded_hint.h"
#include "game/world/semi_stage_water.h"
#include "game/world/ver_test.h"
#include "game/world/waterwheel.h"
#include "game/world/world_components.h"
#include "tests/content/content_test_support.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace {

using services_test::LogCapture;
using services_test::TempDir;

using content_test::registerEverything;

/// The game scene on a fresh install with tests/fixtures/<name>.json as its stage 0, before the first frame.
struct Fixture {
  explicit Fixture(const std::string& name)
      : clock(std::make_shared<dw::FixedWallClock>(services_test::localTime(2026, 12, 23, 9, 0, 0, 0, 0), 0)),
        prefs(dir.path(), logs.log()),
        start(logs.log(), dir.path(), &prefs, clock) {
    registerEverything(engine().components());
    // Water bodies fill themselves and sounds load through the engine's content folder.
    dw::AudioDevice::of(engine()).setContentDir(DW_CONTENT_DIR);
    dw::SceneLoading::of(engine()).setContentDir(DW_CONTENT_DIR);
    const dw::SceneLoader& loader = dw::SceneLoading::of(engine()).loader();
    loader.loadScene(engine().scene(), "scenes/game.json");
    std::unique_ptr<dw::Object> fixture = loader.loadPrefab(std::string(DW_FIXTURES_DIR) + "/" + name + ".json");
    // The program's --stage-file does the same: the fixture takes stage 0's place in the list.
    stage = &replaceStage(engine().scene(), find("Stages"), 0, std::move(fixture));
  }

  dw::Engine& engine() { return start.engine; }
  dw::Object& find(const std::string& path) {
    dw::Object* o = engine().scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  /// An object of the fixture by its path under the stage.
  dw::Object& at(const std::string& path) { return find("Stages/#0/" + path); }
  /// Runs until `seconds` of game time since the start.
  void runTo(double seconds) { engine().runFor(seconds - engine().clock().time()); }
  /// Pulls the pin under `slot` as a released touch does.
  void pull(const std::string& slot) {
    PinMove* move = at(slot + "/Pin").getComponent<PinMove>();
    ASSERT_NE(move, nullptr) << slot;
    move->setEnabled(true);
    move->startRoutine(&PinMove::ZMoveDelay);
  }
  /// A tap on the screen where the object at `path` is seen, through the touch input as a player's.
  void tapOn(const std::string& path) {
    dw::Camera* camera = dw::Camera::main(engine().scene());
    ASSERT_NE(camera, nullptr);
    const dw::Vec2 screen = dw::ui::Interface::of(engine()).screenSize();
    const dw::Vec3 p = camera->worldToScreenPoint(at(path).transform().position(), screen);
    dw::Pointer& pointer = dw::Pointer::of(engine());
    pointer.press({p.x, p.y});
    engine().runFrames(1);
    pointer.release({p.x, p.y});
    engine().runFrames(1);
  }
  int smokeCount() {
    int n = 0;
    for (std::size_t i = 0; i < engine().scene().rootCount(); ++i) n += engine().scene().root(i)->name() == "Smoke";
    return n;
  }
  int clearElementsShown() {
    int n = 0;
    for (const auto& element : UIManager::instance(engine())->clearUI) n += element && element->activeSelf() ? 1 : 0;
    return n;
  }
  std::string said() const {
    std::string all;
    for (const std::string& line : logs.lines()) all += "\n  " + line;
    return all;
  }

  TempDir dir;
  LogCapture logs;
  std::shared_ptr<dw::FixedWallClock> clock;
  dw::PrefsDatabase prefs;
  services_test::GameStart start;
  dw::Object* stage = nullptr;
};

TEST(FireOutFixture, TheWaterPutsTheFireBallOutWithSmokeAndTheFireSoundAndTheBoatIsCleared) {
  Fixture f("fire_out");
  dw::Object& ball = f.at("Fire Ball/Ball");
  f.runTo(1);
  f.pull("Pin");
  // The frame it goes out: the smoke is made and the fire sound starts.
  while (ball.activeSelf() && f.engine().clock().time() < 4) f.engine().runFrames(1);
  ASSERT_FALSE(ball.activeSelf()) << "the water reached the fire ball";
  EXPECT_EQ(ball.getComponent<FireBall>()->cnt, FireBall::dropsToPutOut);
  EXPECT_EQ(f.smokeCount(), 1);
  GameManager* game = GameManager::instance(f.engine());
  ASSERT_TRUE(game->audioSource);
  EXPECT_TRUE(game->audioSource->isPlaying()) << "the fire sound";
  f.runTo(12);
  EXPECT_GT(f.clearElementsShown(), 0) << "the clear screen is open";
  for (const auto& element : UIManager::instance(f.engine())->failUI) EXPECT_FALSE(element->activeSelf()) << element->name();
  EXPECT_TRUE(f.logs.lines().empty()) << "said:" << f.said();
}

TEST(FailScreenTip, NamesWhatFailedTheStage) {
  struct Case {
    const char* fixture;
    bool pull;  // the fixture's pin, at 1 s
    std::string tip;
  };
  const Case cases[] = {{"fire_ball", false, "Keep the boat away from the fire"},
                        {"fail_line", true, "The boat fell out of the stage"}};
  for (const Case& c : cases) {
    Fixture f(c.fixture);
    f.runTo(1);
    if (c.pull) f.pull("Pin");
    f.runTo(8);
    dw::Object& tip = f.find("UI/Fail Screen/Tip");
    ASSERT_TRUE(tip.activeInScene()) << c.fixture << ": the fail screen is open";
    EXPECT_EQ(tip.getComponent<dw::ui::Text>()->text, c.tip) << c.fixture;
  }
}

TEST(StrandedHint, ShowsOnceTheStageRestsAfterATouchAndGoesAtTheRestart) {
  Fixture f("fire_out");
  StrandedHint* hint = f.find("UI/HUD").getComponent<StrandedHint>();
  ASSERT_NE(hint, nullptr);
  dw::Object& line = f.find("UI/HUD/Stuck");
  f.runTo(6);
  EXPECT_FALSE(hint->showing()) << "no touch yet: the player is still looking";
  // A touch on the stage that moves nothing: the tank stays shut and the water rests.
  dw::Pointer& pointer = dw::Pointer::of(f.engine());
  pointer.press({270, 700});
  f.engine().runFrames(1);
  pointer.release({270, 700});
  f.runTo(7);
  EXPECT_FALSE(hint->showing()) << "not before the stage has rested a while";
  f.runTo(10);
  EXPECT_TRUE(hint->showing());
  EXPECT_TRUE(line.activeSelf());
  StageManager::instance(f.engine())->OnResetBtn();
  f.engine().runFrames(1);
  EXPECT_FALSE(hint->showing());
  EXPECT_FALSE(line.activeSelf());
  EXPECT_EQ(f.find("UI/HUD/Restart").transform().localScale().x, 1.0f) << "the pulse ends";
}

TEST(StrandedHint, WaitsForABarStillOnItsWayAndThenStaysUntilThePlayerActs) {
  Fixture f("slow_lift");
  StrandedHint* hint = f.find("UI/HUD").getComponent<StrandedHint>();
  ASSERT_NE(hint, nullptr);
  dw::Pointer& pointer = dw::Pointer::of(f.engine());
  f.runTo(0.5);
  pointer.press({270, 700});
  f.engine().runFrames(1);
  pointer.release({270, 700});
  f.runTo(5.5);
  EXPECT_FALSE(hint->showing()) << "the bar rises until 6 s: the player waits for it";
  f.runTo(9);
  EXPECT_TRUE(hint->showing()) << "2.5 s after the bar stopped";
  f.runTo(12);
  EXPECT_TRUE(hint->showing());
}

TEST(LossZoneFixture, APersonLostOnTheWayCostsTheClearScreenOneElement) {
  struct Case {
    const char* what;
    bool pullPersonPin;
    int elements;
  };
  for (const Case c : {Case{"the person's pin pulled", true, UIManager::screenElements - 1},
                       Case{"the person left standing", false, UIManager::screenElements}}) {
    SCOPED_TRACE(c.what);
    Fixture f("loss_zone");
    auto* person = f.at("Person").getComponent<HumanDown>();
    f.runTo(0.5);
    if (c.pullPersonPin) f.pull("Person Pin");
    f.runTo(1);
    f.pull("Pin");
    f.runTo(4);
    EXPECT_EQ(person->isFlag, !c.pullPersonPin);
    EXPECT_EQ(UIManager::instance(f.engine())->startCnt, c.elements);
    f.runTo(12);
    EXPECT_EQ(f.clearElementsShown(), c.elements);
  }
}

TEST(WaterWheelFixture, TheGateOpensOnlyOnceTheTanksWaterFillsTheWheel) {
  for (const bool pulled : {true, false}) {
    SCOPED_TRACE(pulled ? "the tank's pin pulled" : "no input");
    Fixture f("water_wheel");
    auto* wheel = f.at("Water Wheel Gate/Wheel").getComponent<Waterwheel>();
    dw::Object& door = f.at("Water Wheel Gate/Gate Door");
    const float doorY = door.transform().position().y;
    f.runTo(1);
    if (pulled) f.pull("Pin");
    f.runTo(7);
    EXPECT_EQ(wheel->isFlag, !pulled);
    EXPECT_NEAR(door.transform().position().y - doorY, pulled ? wheel->upValue : 0.0f, 1e-3f);
  }
}

TEST(ContainerFixture, TheSlidingContainerCarriesItsDropsAndTheBoat) {
  Fixture f("container");
  dw::Object& container = f.at("Moving Container/Container");
  auto* carrier = container.getComponent<SemiStageWater>();
  dw::Object& boat = f.at("paper boat");
  const float startX = container.transform().position().x;
  f.runTo(1);
  f.pull("Pin");
  f.runTo(4);
  EXPECT_GT(container.transform().position().x - startX, 3) << "it slides down the ramp";
  EXPECT_EQ(boat.parent(), &container);
  EXPECT_TRUE(carrier->boatTemp);
  ASSERT_FALSE(carrier->waterTemp.empty());
  for (const auto& drop : carrier->waterTemp) EXPECT_EQ(drop->parent(), &container);
}

TEST(TallFixture, TheCameraStartsAtTheFootPansUpBehindTheTouchGuardThenFollowsTheBoat) {
  Fixture f("tall");
  auto* boat = f.at("paper boat").getComponent<VerTest>();
  dw::Object& guard = f.at("Touch Guard");
  dw::Object& cam = f.find("Main Camera");
  f.runTo(1);
  EXPECT_NEAR(cam.transform().position().y, boat->minMapHeight, 1e-3f);
  EXPECT_TRUE(guard.activeSelf());
  f.runTo(3.5);
  const float midPan = cam.transform().position().y;
  EXPECT_GT(midPan, boat->minMapHeight);
  EXPECT_LT(midPan, boat->maxMapHeight);
  EXPECT_TRUE(guard.activeSelf());
  f.runTo(5.5);
  EXPECT_FALSE(guard.activeSelf()) << "the pan is over";
  EXPECT_NEAR(cam.transform().position().y, boat->object().transform().position().y, 1e-3f);
  f.pull("Pin");
  f.runTo(7);
  EXPECT_NEAR(cam.transform().position().y, boat->object().transform().position().y, 1e-3f) << "it follows";
}

TEST(MarkedCarrierFixture, TheTouchThatHandsTheCarrierItsBarDarkensItsCrossUntilTheRestart) {
  Fixture f("marked_carrier");
  dw::Object& bar = f.at("Gate Bar");
  dw::Object& carrier = f.at("Bar Carrier");
  auto crossColors = [&] {
    std::vector<dw::Color> colors;
    for (const char* track : {"Bar Carrier/Track A", "Bar Carrier/Track B"})
      colors.push_back(f.at(track).getComponent<dw::SpriteRenderer>()->color);
    return colors;
  };
  const std::vector<dw::Color> resting(2, SparkEffectTest::restingColor);
  const std::vector<dw::Color> selected(2, SparkEffectTest::selectedColor);
  f.runTo(1);
  EXPECT_EQ(crossColors(), resting);
  f.tapOn("Bar Carrier");
  EXPECT_EQ(bar.parent(), &carrier);
  EXPECT_EQ(crossColors(), selected) << "shown at the touch, before the turn";
  f.runTo(5);
  EXPECT_EQ(crossColors(), selected) << "it stays while the carrier holds the bar";
  StageManager::instance(f.engine())->OnResetBtn();
  f.engine().runFrames(1);
  EXPECT_EQ(bar.parent(), f.stage);
  EXPECT_EQ(crossColors(), resting);
  f.runTo(12);
  EXPECT_EQ(crossColors(), resting) << "the carrier's own turns without its bar show nothing";
  EXPECT_TRUE(f.logs.lines().empty()) << "said:" << f.said();
}

TEST(SwitchSlideFixture, TheSwitchHaltsWhereTheTapFindsItAndPoursThereUntilTheRestart) {
  Fixture f("switch_slide");
  dw::Object& carriage = f.at("Switch Slide/Carriage");
  dw::Object& water = f.at("Switch Slide/Carriage/Water Switch/Water");
  f.runTo(3);
  EXPECT_NEAR(carriage.transform().position().x, 2.0f, 1e-3f) << "at the far end of its rail";
  f.tapOn("Switch Slide/Carriage/Water Switch");
  ASSERT_TRUE(water.activeSelf());
  ASSERT_GT(water.childCount(), 3u);
  // Each drop is first seen just below the spout of the halted switch, a row at a time: the carriage
  // started at -5, so a drop placed from a stale pose would show up far to the left.
  std::vector<bool> seen(water.childCount(), false);
  std::size_t shownFirstFrame = 0;
  for (int frame = 0; frame < 120; ++frame) {
    f.engine().runFrames(1);
    for (std::size_t i = 0; i < water.childCount(); ++i) {
      const dw::Object& drop = *water.child(i);
      if (seen[i] || !drop.activeSelf()) continue;
      seen[i] = true;
      shownFirstFrame += frame == 0;
      const dw::Vec3 at = drop.transform().position();
      EXPECT_NEAR(at.x, 2.0f, 0.8f) << "drop " << i << " shown at frame " << frame;
      EXPECT_NEAR(at.y, 0.85f, 0.35f) << "drop " << i << " shown at frame " << frame;
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(seen.size())) << "all of it poured";
  EXPECT_LE(shownFirstFrame, 3u) << "a stream, not one block";
  // It would be on its way back by now, and the drops under it with it.
  f.runTo(5);
  EXPECT_NEAR(carriage.transform().position().x, 2.0f, 1e-3f) << "halted where it was opened";
  StageManager::instance(f.engine())->OnResetBtn();
  f.engine().runFrames(1);
  EXPECT_NEAR(carriage.transform().position().x, -5.0f, 1e-3f);
  EXPECT_FALSE(water.activeSelf());
  f.runTo(8);
  EXPECT_NEAR(carriage.transform().position().x, 2.0f, 1e-3f) << "it rides again after the restart";
  EXPECT_TRUE(f.logs.lines().empty()) << "said:" << f.said();
}

/// What a restart must put back of one object of the stage.
struct ObjectState {
  dw::Object* parent;
  bool active;
  dw::Vec3 position;
  std::vector<bool> colliders;
};

void snapshot(dw::Object& o, std::map<dw::Object*, ObjectState>& out) {
  ObjectState s{o.parent(), o.activeSelf(), o.transform().position(), {}};
  for (const dw::Collider* c : o.getComponents<dw::Collider>()) s.colliders.push_back(c->enabled());
  out[&o] = s;
  for (std::size_t i = 0; i < o.childCount(); ++i) snapshot(*o.child(i), out);
}

TEST(FixtureRestart, ARestartMidPlayPutsEveryObjectOfTheStageBackAsItWasLoaded) {
  struct Case {
    const char* fixture;
    std::vector<const char*> pins;  // pulled at 0.5 s, 1 s, ...
    double restartAt;               // seconds: well into what the pins set going
  };
  const Case cases[] = {
      {"fire_out", {"Pin"}, 3},             // the fire ball out, the water on its way
      {"ice", {}, 24},                      // the ice melted, its water and the tank's pouring
      {"loss_zone", {"Person Pin", "Pin"}, 3},
      {"container", {"Pin"}, 4},            // the container sliding with the boat and drops in it
      {"water_wheel", {"Pin"}, 6},          // the gate open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Fixture f(c.fixture);
    // The first state, as the first frame shows the stage.
    f.engine().runFrames(1);
    std::map<dw::Object*, ObjectState> first;
    snapshot(*f.stage, first);
    double at = 0.5;
    for (const char* pin : c.pins) {
      f.runTo(at);
      f.pull(pin);
      at += 0.5;
    }
    f.runTo(c.restartAt);
    StageManager::instance(f.engine())->OnResetBtn();
    f.engine().runFrames(1);

    std::map<dw::Object*, ObjectState> now;
    snapshot(*f.stage, now);
    // Water made the first time it was needed (melted ice) stays made, out of play.
    for (const auto& [object, is] : now)
      if (!first.count(object)) {
        EXPECT_FALSE(object->activeInScene()) << object->name() << " made in play";
      }
    for (const auto& [object, was] : first) {
      const auto it = now.find(object);
      ASSERT_NE(it, now.end()) << object->name();
      const ObjectState& is = it->second;
      EXPECT_EQ(is.parent, was.parent) << object->name();
      EXPECT_EQ(is.active, was.active) << object->name();
      // Each look follows one frame of physics from the loaded places: a drop falls 0.005 of a unit in it.
      EXPECT_LT(glm::distance(is.position, was.position), 0.02f) << object->name();
      EXPECT_EQ(is.colliders, was.colliders) << object->name();
    }
    for (ICEWater* ice : f.stage->getComponentsInChildren<ICEWater>(true)) EXPECT_EQ(ice->cnt, 0);
    for (FireBall* fire : f.stage->getComponentsInChildren<FireBall>(true)) EXPECT_EQ(fire->cnt, 0);
    for (HumanDown* person : f.stage->getComponentsInChildren<HumanDown>(true)) EXPECT_TRUE(person->isFlag);
    EXPECT_EQ(UIManager::instance(f.engine())->startCnt, UIManager::screenElements);
    EXPECT_NE(f.engine().scene().find("ClearPoint"), nullptr);
    EXPECT_TRUE(f.logs.lines().empty()) << "said:" << f.said();
  }
}

}  // namespace

namespace {

// A calm pool as the stage kit lays it: the water lies still from the first frame on (no drop jumps or
// slides, so the surface stays level) and the boat rests on top instead of sinking in.
TEST(CalmPoolFixture, TheWaterLiesStillAndLevelWithTheBoatOnItsSurface) {
  Fixture f("calm_pool");
  f.engine().runFrames(2);
  dw::Object& pool = f.at("Pool");
  dw::Object& boat = f.at("paper boat");
  std::vector<dw::Vec3> start;
  for (std::size_t i = 0; i < pool.childCount(); ++i) start.push_back(pool.child(i)->transform().position());
  ASSERT_GT(start.size(), 40u);
  const dw::Vec3 boatAt = boat.transform().position();
  float topStart = -1e9f;
  for (const dw::Vec3& p : start) topStart = std::max(topStart, p.y);

  // Loose rows (a hair apart, the odd ones off their hollows) slid sideways 0.2 here, the boat sank 0.09.
  float farthest = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    f.engine().runFrames(1);
    for (std::size_t i = 0; i < pool.childCount(); ++i)
      farthest = std::max(farthest, glm::length(pool.child(i)->transform().position() - start[i]));
  }
  EXPECT_LT(farthest, 0.06f) << "a drop moved off its place";
  float top = -1e9f, topLow = 1e9f;
  for (std::size_t i = 0; i < pool.childCount(); ++i) {
    const float y = pool.child(i)->transform().position().y;
    if (y > topStart - 0.2f) top = std::max(top, y), topLow = std::min(topLow, y);
  }
  EXPECT_LT(top - topLow, 0.04f) << "the top row lies level";
  EXPECT_LT(glm::length(boat.transform().position() - boatAt), 0.08f) << "the boat rests where it was put";
}

}  // namespace
