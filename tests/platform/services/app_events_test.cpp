// App events, activations and attribution events: the social network's initialisation and handlers, the
// lines they leave in events.jsonl with their parameters in order, the names refused, and the dashboard
// that `driftwake events` prints.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/trace.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/analytics/events_report.h"
#include "platform/attribution/attribution.h"
#include "platform/social/social_network.h"
#include "tests/platform/services/services_test_support.h"
#include "tests/support/case_name.h"

namespace dw::platform::test {
namespace {

class AppEvents : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  ServicesEnv env{logs.log(), dir.path()};
  SocialNetwork& social = SocialNetwork::of(env.engine);
  std::filesystem::path events() const { return dir.path() / "events.jsonl"; }
  void initialise() {
    social.initialise([] {});
    env.engine.runFor(1);
    ASSERT_TRUE(social.isInitialised());
  }
};

TEST_F(AppEvents, InitialisationCompletesLaterAndTheSettingMakesItFail) {
  std::vector<std::string> seen;
  social.settings().initialiseFails = true;
  social.initialise([&] { seen.push_back(std::string("done ") + (social.isInitialised() ? "ok" : "failed")); },
                    [&](bool shown) { seen.push_back(shown ? "shown" : "hidden"); });
  EXPECT_TRUE(seen.empty());
  env.engine.runFor(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"done failed"}));
  social.activateApp();
  EXPECT_EQ(logs.count("activation dropped"), 1);

  // A second initialisation, as on resume, ends on its own; the visibility handler given first stays.
  social.settings().initialiseFails = false;
  social.initialise([&] { seen.push_back(std::string("again ") + (social.isInitialised() ? "ok" : "failed")); });
  social.coverGame(true);
  EXPECT_EQ(seen.size(), 1u);
  env.engine.runFor(1);
  social.coverGame(false);
  env.engine.frame(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"done failed", "hidden", "again ok", "shown"}));
  EXPECT_FALSE(std::filesystem::exists(events()));
}

TEST_F(AppEvents, LinesCarryTimeKindNameValueAndParametersInTheirOrder) {
  Trace::of(env.engine).open(dir.path() / "trace.jsonl");
  initialise();
  social.activateApp();
  social.logAppEvent("Ads_IS", 1.0, {{"retention", 2}, {"stage", 5}, {"IS_totalCount", 1}});
  social.logAppEvent("launch", std::nullopt, {{"zeta", std::string("z")}, {"alpha", 0.5}, {"zeta", 3}});
  Attribution::of(env.engine).trackEvent(AttributionEvent("abc123"));

  const auto lines = readLines(events());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"time":"2025-03-01T12:00:01.000Z","kind":"activation","name":"activate_app","value":null,"parameters":{}})");
  EXPECT_EQ(lines[1], R"({"time":"2025-03-01T12:00:01.000Z","kind":"app_event","name":"Ads_IS","value":1.0,"parameters":{"retention":2,"stage":5,"IS_totalCount":1}})");
  // A name given twice keeps its first place and its last value, as a dictionary does.
  EXPECT_EQ(lines[2], R"({"time":"2025-03-01T12:00:01.000Z","kind":"app_event","name":"launch","value":null,"parameters":{"zeta":3,"alpha":0.5}})");
  EXPECT_EQ(lines[3], R"({"time":"2025-03-01T12:00:01.000Z","kind":"attribution","name":"abc123","value":null,"parameters":{}})");

  std::vector<nlohmann::json> traced;
  for (const auto& l : readLines(dir.path() / "trace.jsonl"))
    if (auto j = nlohmann::json::parse(l); j["kind"] == "app_event") traced.push_back(j);
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["name"], "Ads_IS");
  EXPECT_EQ(traced[0]["value"], 1.0);
  EXPECT_EQ(traced[0]["parameters"], nlohmann::json::parse(R"([["retention",2],["stage",5],["IS_totalCount",1]])"));
}

struct RefusedCase {
  const char* why;
  std::string name;
  AppEventParameters parameters;
  bool accepted;
};

class AppEventNames : public AppEvents, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AppEventNames, AreCheckedAsTheServiceChecksThem) {
  const RefusedCase& c = GetParam();
  initialise();
  social.logAppEvent(c.name, 1.0, c.parameters);
  EXPECT_EQ(readLines(events()).size(), c.accepted ? 1u : 0u) << c.why;
  EXPECT_EQ(logs.count("dropped"), c.accepted ? 0 : 1) << c.why;
}

AppEventParameters manyParameters(int n) {
  AppEventParameters out;
  // Appended, not a literal plus a temporary string, on which g++ 12 warns falsely at -O3 (-Wrestrict).
  for (int i = 0; i < n; ++i) out.push_back({std::string("p").append(std::to_string(i)), i});
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppEventNames,
    ::testing::Values(RefusedCase{"plain", "try", {}, true}, RefusedCase{"spaces and dashes", "stage clear-2", {}, true},
                      RefusedCase{"forty characters", std::string(40, 'a'), {}, true},
                      RefusedCase{"twenty-five parameters", "clear", manyParameters(25), true},
                      RefusedCase{"empty", "", {}, false}, RefusedCase{"leading dash", "-try", {}, false},
                      RefusedCase{"a dot", "try.again", {}, false},
                      RefusedCase{"forty-one characters", std::string(41, 'a'), {}, false},
                      RefusedCase{"parameter name", "clear", {{"stage no", 1}, {"bad!", 2}}, false},
                      RefusedCase{"twenty-six parameters", "clear", manyParameters(26), false}),
    [](const auto& info) { return dw::test::caseName(info.param.why); });

TEST_F(AppEvents, NothingIsRecordedBeforeInitialisationOrForAMalformedToken) {
  social.logAppEvent("try", 1.0, {{"stage", 1}});
  Attribution::of(env.engine).trackEvent(AttributionEvent("ABC123"));
  Attribution::of(env.engine).trackEvent(AttributionEvent("abc12"));
  EXPECT_FALSE(std::filesystem::exists(events()));
  EXPECT_EQ(logs.count("not initialised"), 1);
  EXPECT_EQ(logs.count("is not an event token"), 2);
  EXPECT_EQ(Attribution::of(env.engine).tracked(), 0);
}

TEST_F(AppEvents, TheDashboardPrintsEachEventThenTotalsAndSkipsBrokenLines) {
  initialise();
  social.logAppEvent("clear", 1.0, {{"retention", 0}, {"stage", 4}});
  env.engine.runFor(1);
  social.logAppEvent("clear", 1.0, {{"retention", 0}, {"stage", 5}});
  Attribution::of(env.engine).trackEvent(AttributionEvent("rv0001"));
  std::ofstream(events(), std::ios::app) << "{\"time\":\"cut off mid-wri\n";

  std::ostringstream out;
  EXPECT_EQ(printEvents(dir.path(), out, logs.log()), 0);
  EXPECT_EQ(out.str(),
            "2025-03-01T12:00:01.000Z  app_event  clear  1  retention=0  stage=4\n"
            "2025-03-01T12:00:02.000Z  app_event  clear  1  retention=0  stage=5\n"
            "2025-03-01T12:00:02.000Z  attribution  rv0001\n"
            "\n"
            "Totals:\n"
            "  app_event  clear  2 times  sum 2\n"
            "  attribution  rv0001  1 time  sum 0\n");
  EXPECT_EQ(logs.count("1 line(s)"), 1);
  EXPECT_EQ(logs.count("line 4"), 1);

  TempDir empty;
  std::ostringstream none;
  EXPECT_EQ(printEvents(empty.path(), none, logs.log()), 0);
  EXPECT_NE(none.str().find("No events yet"), std::string::npos);
}

// A headless run's frames take far less time than the game time they step, so the host's wall clock runs
// ahead of the real one; an app event is stamped with the moment it is logged all the same.
TEST(AppEventStamps, CarryTheClocksTimeWhenGameTimeHasRunAhead) {
  TempDir dir;
  Engine engine;
  ServiceHost& host = ServiceHost::of(engine);
  host.setDataDir(dir.path());
  engine.runFor(600);  // ten minutes of frames, stepped in well under one
  const std::string before = utcText(std::chrono::system_clock::now());
  AnalyticsSink::of(engine).append("app_event", "try", std::nullopt);
  const std::string after = utcText(std::chrono::system_clock::now());
  const auto lines = readLines(dir.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  const std::string stamp = nlohmann::json::parse(lines[0]).at("time");
  // The text is ISO 8601 in UTC, so it sorts as the instants do.
  EXPECT_LE(before, stamp);
  EXPECT_LE(stamp, after);
  EXPECT_LT(stamp, utcText(host.wallNow())) << "the host's wall clock is minutes ahead";
}

}  // namespace
}  // namespace dw::platform::test
