// The game scene file as the program loads it: start-up on a fresh install and on stored progress, its
// 80 stages, the interface's bindings, and every tutorial's demonstration set holding the parts that its
// sequence moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/text.h"
#include "game/flow/flow_components.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/pieces_components.h"
#include "game/services/service_components.h"
#include "game/world/camera_move_test.h"
#include "game/world/world_components.h"
#include "platform/notifications/local_notifications.h"
#include "tests/content/content_test_support.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace {

using services_test::FreshInstallTest;
using services_test::LogCapture;
using services_test::TempDir;

using content_test::registerEverything;

/// The game scene loaded over `prefs`, with stored progress at `index` unless it is negative (a fresh
/// install), at a fixed wall clock.
struct GameScene {
  // A negative index stores nothing, so the game starts as a fresh install. Index 0 still counts
  // as stored progress, since the test below is `index >= 0`.
  GameScene(const std::filesystem::path& dir, dw::PrefsDatabase& prefs, int index)
      : clock(std::make_shared<dw::FixedWallClock>(services_test::localTime(2026, 12, 23, 9, 0, 0, 0, 0), 0)),
        start(prefs.log(), dir, &prefs, clock) {
    // The loader builds objects from this registry, so every component must be registered before
    // the scene file is read.
    registerEverything(start.engine.components());
    // Progress goes into the database before the scene loads, so that whatever reads it at
    // start-up already finds it. Index 4, for example, is stored with the values 4 and 5.
    if (index >= 0) flow_test::store(prefs, index, index + 1);
    dw::SceneLoader(start.engine.components(), DW_CONTENT_DIR).loadScene(start.engine.scene(), "scenes/game.json");
  }
  dw::Engine& engine() { return start.engine; }
  dw::Object& find(const std::string& path) {
    dw::Object* o = engine().scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Keeps only the lines holding "app_event", in the order of the file, so callers can check which
  // event was logged first.
  std::vector<std::string> events(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const std::string& line : services_test::readLines(dir / "events.jsonl"))
      if (line.find("app_event") != std::string::npos) out.push_back(line);
    return out;
  }

  // Members are initialised in the order they are declared, and `start` is built from `clock`, so
  // `clock` has to stay above it.
  std::shared_ptr<dw::FixedWallClock> clock;
  services_test::GameStart start;
};

class GameSceneFile : public FreshInstallTest {};

TEST_F(GameSceneFile, AFreshInstallShowsLevelOneLogsTheFirstClearThenTheAttemptAndSchedulesNoReminder) {
  GameScene g(dir.path(), prefs, -1);
  g.engine().runFor(1);

  dw::Object& stages = g.find("Stages");
  // The count is asserted first because the loop takes its bound from it: with no stages at all
  // the loop would check nothing.
  ASSERT_EQ(stages.childCount(), 80u);
  for (std::size_t i = 0; i < stages.childCount(); ++i)
    EXPECT_EQ(stages.child(i)->activeSelf(), i == 0) << "stage " << i;
  // The label runs one ahead of the index: the stage at index 0 is shown as level 1.
  EXPECT_EQ(g.find("UI/HUD/Level").getComponent<dw::ui::Text>()->text, "Level 1");
  const auto events = g.events(dir.path());
  // Exactly two events are allowed, and their order matters: the clear carries stage 0, the
  // attempt after it stage 1. The size is asserted because both entries are indexed below.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].find(R"("name":"clear")"), std::string::npos);
  EXPECT_NE(events[0].find(R"("parameters":{"retention":0,"stage":0})"), std::string::npos);
  EXPECT_NE(events[1].find(R"("name":"try")"), std::string::npos);
  EXPECT_NE(events[1].find(R"("stage":1)"), std::string::npos);
  EXPECT_TRUE(dw::platform::LocalNotifications::of(g.engine()).pending().empty());
  EXPECT_EQ(logs.count("missing"), 0);
  EXPECT_FALSE(g.find("UI/HUD/Skip").activeSelf());
  EXPECT_EQ(g.find("Main Camera/Sub Camera Rig").parent(), &g.find("Main Camera"));
}

TEST_F(GameSceneFile, ARunFromStageIndexFourLeavesTheReminderDueTwentyThreeHoursAhead) {
  GameScene g(dir.path(), prefs, 4);
  g.engine().runFor(0.5);
  EXPECT_TRUE(g.find("Stages/#4").activeSelf());
  const auto pending = dw::platform::LocalNotifications::of(g.engine()).pending();
  ASSERT_EQ(pending.size(), 1u);
  // Measured from the scene's own clock and not the machine's, so the result doesn't depend on
  // when the test runs. From 9:00 the reminder falls due at 8:00 the next day, give or take a
  // second.
  const auto ahead = pending[0].notification.fireAt - g.clock->now();
  EXPECT_LT(std::chrono::abs(ahead - std::chrono::hours(23)), std::chrono::seconds(1));
}

TEST_F(GameSceneFile, TheScreensListThirteenElementsEachWithThePraiseTextOnElementOne) {
  GameScene g(dir.path(), prefs, -1);
  g.engine().runFrames(1);
  UIManager* ui = UIManager::instance(g.engine());
  ASSERT_NE(ui, nullptr);
  for (const auto* list : {&ui->clearUI, &ui->failUI}) {
    ASSERT_EQ(list->size(), 13u);
    for (const auto& element : *list) {
      // Asserted, not just expected, because the next line dereferences the element.
      ASSERT_TRUE(element);
      EXPECT_FALSE(element->activeSelf()) << element->name() << " starts hidden";
    }
  }
  EXPECT_NE(ui->clearUI[1]->getComponent<dw::ui::Text>(), nullptr);
}

TEST_F(GameSceneFile, EachTutorialStageStartsItsDemonstrationOnTheScenesSetWithEveryPartInPlace) {
  struct Case {
    int index;
    int set;
  };
  // The set numbers don't follow the order of the stages: index 6 uses set 5, index 9 set 4 and
  // index 13 set 2. A new case needs its pair looked up, not counted on.
  for (const Case c : {Case{1, 1}, {3, 3}, {6, 5}, {9, 4}, {13, 2}, {18, 6}}) {
    SCOPED_TRACE("stage index " + std::to_string(c.index));
    // These locals hide the fixture's members of the same names. Each case gets its own folder,
    // log and database, so progress stored for one stage can't reach the next.
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    GameScene g(dir.path(), prefs, c.index);
    g.engine().runFor(4.5);
    EXPECT_EQ(logs.count("TutoObjTween"), 0) << "no part of the set is missing";
    // Checks the sets that must stay off as well as the one that must be on: for index 9, set 4 is
    // active and the other five are not.
    for (int s = 1; s <= 6; ++s)
      EXPECT_EQ(g.find("Tutorial Stage/Set " + std::to_string(s)).activeSelf(), s == c.set) << "set " << s;
    for (const char* part : {"NewObjBG", "tutoBG", "tutoImage", "tapText", "tutoBtn"})
      EXPECT_TRUE(g.find(std::string("UI/Tutorial Panel/") + part).activeSelf()) << part;

    // One call has to take down both sides of the tutorial, the set in the world and the button on
    // the panel.
    UIManager::instance(g.engine())->OffNewObjTutorial();
    EXPECT_FALSE(g.find("Tutorial Stage/Set " + std::to_string(c.set)).activeSelf());
    EXPECT_FALSE(g.find("UI/Tutorial Panel/tutoBtn").activeSelf());
  }
}

}  // namespace
