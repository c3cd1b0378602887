// App events through the social network's stand-in: names, value and parameters in order in events.jsonl,
// the retention day they carry, events made before the SDK is ready, the init failure, activations at
// start and on resume, and the SDK's screens stopping game time.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_database.h"
#include "game/services/facebook_manager.h"
#include "game/services/retention.h"
#include "platform/social/social_network.h"
#include "tests/game/services/services_test_support.h"

using namespace dw::game;

namespace services_test {
namespace {

class AppEventsOfTheGame : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  dw::PrefsDatabase prefs{dir.path(), logs.log()};
  std::shared_ptr<dw::FixedWallClock> clock =
      std::make_shared<dw::FixedWallClock>(localTime(2025, 3, 1, 14, 25, 37, 200, 0), 0);
  std::unique_ptr<GameStart> run = std::make_unique<GameStart>(logs.log(), dir.path(), &prefs, clock);

  dw::platform::SocialNetwork& social() { return dw::platform::SocialNetwork::of(run->engine); }
  /// The game scene's order: the retention component first, then the manager that reads it.
  FacebookManager& start() {
    Retention& retention = run->services.addComponent<Retention>();
    FacebookManager& manager = run->services.addComponent<FacebookManager>();
    manager.Retention = retention.ref<Retention>();
    return manager;
  }
  /// "kind name parameters" of each line of events.jsonl, parameters in their order.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const std::string& line : readLines(dir.path() / "events.jsonl")) {
      const auto j = nlohmann::ordered_json::parse(line);
      std::string entry = j["kind"].get<std::string>() + " " + j["name"].get<std::string>();
      // Appended piece by piece: a literal plus a temporary string makes g++ 12 warn falsely at -O3 (-Wrestrict).
      if (!j["value"].is_null()) entry.append(" ").append(j["value"].dump());
      if (!j["parameters"].empty()) entry.append(" ").append(j["parameters"].dump());
      out.push_back(entry);
    }
    return out;
  }
};

TEST_F(AppEventsOfTheGame, EachEventHasItsNameValueAndParametersInOrderWithTheRetentionDay) {
  start();
  run->engine.runFor(0.5);
  // The third day of the install.
  clock->set(localTime(2025, 3, 3, 9, 0, 0, 0, 0));
  run.reset();
  run = std::make_unique<GameStart>(logs.log(), dir.path(), &prefs, clock);
  FacebookManager& manager = start();
  run->engine.runFor(0.5);
  ASSERT_EQ(FacebookManager::instance(run->engine), &manager);

  manager.TryStage(12);
  manager.ClearStage(12);
  manager.Launch();
  manager.Ads_IS(12, 3);
  manager.Ads_RV(12, 4);
  const std::vector<std::string> expected = {
      "activation activate_app",
      "activation activate_app",
      R"(app_event try 1.0 {"retention":2,"stage":12})",
      R"(app_event clear 1.0 {"retention":2,"stage":12})",
      R"(app_event launch 1.0 {"retention":2})",
      R"(app_event Ads_IS 1.0 {"retention":2,"stage":12,"IS_totalCount":3})",
      R"(app_event Ads_RV 1.0 {"retention":2,"stage":12,"RV_totalCount":4})",
  };
  EXPECT_EQ(events(), expected);
  EXPECT_EQ(logs.lines().size(), 0u) << logs.lines().front();
}

TEST_F(AppEventsOfTheGame, TheFirstStartsClearWaitsForTheSdkAndCarriesDayZero) {
  FacebookManager& manager = start();
  manager.ClearStage(0);  // the game manager, while it is being created
  manager.TryStage(1);
  EXPECT_EQ(manager.waitingEvents(), 2u);
  run->engine.runFor(0.5);
  EXPECT_EQ(manager.waitingEvents(), 0u);
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "activation activate_app",
                          R"(app_event clear 1.0 {"retention":0,"stage":0})",
                          R"(app_event try 1.0 {"retention":0,"stage":1})",
                      }));
  EXPECT_EQ(logs.count("dropped"), 0);
}

TEST_F(AppEventsOfTheGame, AFailedInitialisationLogsItsLineAndAResumeInitialisesAgain) {
  social().settings().initialiseFails = true;
  FacebookManager& manager = start();
  run->engine.runFor(0.5);
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Failed to Initialize the Facebook SDK"}));
  manager.TryStage(3);
  run->engine.pauseChanged(true);
  run->engine.runFor(0.5);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "events.jsonl"));

  social().settings().initialiseFails = false;
  run->engine.pauseChanged(false);
  run->engine.runFor(0.5);
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "activation activate_app",
                          R"(app_event try 1.0 {"retention":0,"stage":3})",
                      }));
  EXPECT_EQ(logs.count("Failed to Initialize the Facebook SDK"), 1);
}

TEST_F(AppEventsOfTheGame, ResumeReportsAnActivationPauseNothing) {
  start();
  // Resumed before the first initialisation ended: a second one, whose end reports an activation too.
  run->engine.pauseChanged(false);
  run->engine.runFor(0.5);
  EXPECT_EQ(events().size(), 2u);
  run->engine.pauseChanged(true);
  EXPECT_EQ(events().size(), 2u);
  run->engine.pauseChanged(false);
  run->engine.pauseChanged(false);
  EXPECT_EQ(events(), std::vector<std::string>(4, "activation activate_app"));
  EXPECT_EQ(logs.lines().size(), 0u);
}

TEST_F(AppEventsOfTheGame, TheSdksOwnScreensStopGameTime) {
  start();
  run->engine.runFor(0.5);
  social().coverGame(true);
  run->engine.runFrames(1);
  EXPECT_EQ(run->engine.clock().timeScale(), 0.0);
  social().coverGame(false);
  run->engine.runFrames(1);
  EXPECT_EQ(run->engine.clock().timeScale(), 1.0);
}

TEST_F(AppEventsOfTheGame, ALaterManagerFindsTheSdkReadyAndOneWithoutRetentionSendsMinusOne) {
  FacebookManager& first = start();
  run->engine.runFor(0.5);
  dw::Object& other = run->engine.scene().createObject("Other");
  FacebookManager& second = other.addComponent<FacebookManager>();  // activates at once, no new start
  EXPECT_EQ(FacebookManager::instance(run->engine), &first);
  second.Launch();
  second.TryStage(2);
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "activation activate_app",
                          "activation activate_app",
                          R"(app_event launch 1.0 {"retention":-1})",
                          R"(app_event try 1.0 {"retention":-1,"stage":2})",
                      }));
  EXPECT_EQ(logs.count("no Retention"), 1);
}

}  // namespace
}  // namespace services_test
