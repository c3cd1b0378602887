// The ad mediation stand-in as the game drives it: initialisation, loads filling or failing by the
// settings, shows and their failures, rewards paid only for a video watched to its end, and every event
// arriving on the main thread from a frame step, never inside the call that caused it.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/app/trace.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_sdk_key.h"
#include "tests/platform/services/services_test_support.h"
#include "tests/support/case_name.h"

namespace dw::platform::test {
namespace {

// Both are 16 lowercase hex digits; the MalformedUnit case below spells the first one in capitals
// and is refused with 400.
const std::string is = "0123456789abcdef";
const std::string rv = "fedcba9876543210";

// Drives one engine's ad network and keeps the events it subscribes to as lines of text, such as
// "is loaded 0123456789abcdef", so that a test compares whole sequences at once. Members are built
// in the order declared: the environment needs the log and the folder, and ads refers to the
// network of its engine. They are destroyed in reverse, so the subscriptions go before the vectors
// their handlers write to and before the engine.
class Ads : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  ServicesEnv env{logs.log(), dir.path()};
  AdNetwork& ads = AdNetwork::of(env.engine);
  std::vector<std::string> events;
  std::vector<double> arrivals;  // real time each event arrived at
  std::vector<Subscription> subs;
  bool insideCall = false;  // set around calls into the network made by the test or its handlers
  std::thread::id mainThread = std::this_thread::get_id();

  Ads() { listen(); }

  // Common end of the recording handlers. The checks are not fatal, so an event that arrives
  // wrongly is still kept and the sequence a test compares stays whole.
  void record(const std::string& e) {
    EXPECT_FALSE(insideCall) << e << " was raised inside the call that caused it";
    EXPECT_TRUE(env.engine.inFrame()) << e << " was raised outside a frame step";
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << e;
    events.push_back(e);
    arrivals.push_back(now());
  }
  // One lambda subscribes to both formats, since their events share FullScreenAdEvents; the prefix
  // tells them apart. The handlers outlive this method, so they copy f and code instead of
  // referring to them. Failure lines end in the numeric value of the AdError, as in "is
  // load_failed 0123456789abcdef 204".
  void listen() {
    auto full = [&](FullScreenAdEvents& ev, const std::string& f) {
      auto code = [](AdError e) { return std::to_string(static_cast<int>(e)); };
      subs.push_back(ev.loaded.add([=, this](const std::string& u) { record(f + " loaded " + u); }));
      subs.push_back(ev.loadFailed.add(
          [=, this](const std::string& u, AdError e) { record(f + " load_failed " + u + " " + code(e)); }));
      subs.push_back(ev.displayFailed.add(
          [=, this](const std::string& u, AdError e) { record(f + " display_failed " + u + " " + code(e)); }));
      subs.push_back(ev.displayed.add([=, this](const std::string& u) { record(f + " displayed " + u); }));
      subs.push_back(ev.clicked.add([=, this](const std::string& u) { record(f + " clicked " + u); }));
      subs.push_back(ev.hidden.add([=, this](const std::string& u) { record(f + " hidden " + u); }));
    };
    full(ads.interstitialEvents, "is");
    full(ads.rewardedEvents, "rv");
    subs.push_back(ads.rewardedEvents.rewardReceived.add([this](const std::string& u, const AdReward& r) {
      record("rv reward " + u + " " + r.label + " " + std::to_string(r.amount));
    }));
    subs.push_back(ads.initialised.add([this] { record("initialised"); }));
  }
  // An event raised while f runs fails the check in record(). The flag goes back to false, not to
  // its earlier value, so nesting these calls would leave the rest of the outer one unchecked.
  template <class F>
  void call(F f) {
    insideCall = true;
    f();
    insideCall = false;
  }
  // The engine's clock, not the system's: a wait here is a run of frames, so 0.8 s is 48 frames of
  // 1/60 s.
  double now() const { return env.engine.clock().realTime(); }
  void frame() { env.engine.frame(1.0 / 60); }
  /// Runs frames until an event arrives or `limit` real seconds pass; the real time it arrived at, or -1.
  double runUntilEvent(double limit = 20) {
    // Counts from the events already held, so earlier ones do not end the wait. Several events
    // raised in one frame end it together.
    const std::size_t n = events.size();
    const double end = now() + limit;
    while (events.size() == n && now() < end) frame();
    return events.size() > n ? now() : -1;
  }
  // Needs a key to be set and a fill rate that fills. The extra 0.05 s is three frames of slack
  // past the latency. A failed ASSERT leaves only this helper, not the test that called it.
  void loadBoth() {
    call([&] {
      ads.loadInterstitial(is);
      ads.loadRewarded(rv);
    });
    env.engine.runFor(ads.settings().latencySeconds + 0.05);
    ASSERT_TRUE(ads.isInterstitialReady(is) && ads.isRewardedReady(rv));
    // Only events is emptied; arrivals keeps its entries, so the two no longer match by index
    // after this.
    events.clear();
  }
  void tapClose() {
    // Guards the dereference below, which would be undefined on an empty optional.
    ASSERT_TRUE(ads.overlay().closeButton().has_value());
    tap(env.engine, ads.overlay().closeButton()->centre());
  }
};

// Goes through three stages: without a key the call is logged as refused and no event follows;
// with one, two calls in a row give a single event; a call made once initialised gives none.
TEST_F(Ads, InitialiseAnswersOnceLaterAndIsRefusedWithoutAWellFormedKey) {
  call([&] { ads.initialise(); });
  EXPECT_EQ(logs.count("initialisation refused"), 1);
  env.engine.runFor(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads.isInitialised());

  ads.setSdkKey(builtInAdSdkKey());
  const double asked = now();
  call([&] {
    ads.initialise();
    ads.initialise();
  });
  EXPECT_TRUE(events.empty());
  const double at = runUntilEvent();
  // The answer comes at the first frame at or after its due time, so it may be up to one frame
  // late; 1e-9 absorbs rounding.
  EXPECT_NEAR(at - asked, ads.settings().initialiseSeconds, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(ads.isInitialised());
  call([&] { ads.initialise(); });
  env.engine.runFor(2);
  EXPECT_EQ(events, (std::vector<std::string>{"initialised"}));
}

struct LoadCase {
  const char* name;
  double fillRate;
  bool key;
  // Only the interstitial id varies between rows; the rewarded load keeps a well-formed one, which
  // shows that a bad id does not disturb the other format.
  std::string interstitialUnit;
  std::string first, second;  // the events in the order they arrive (the rewarded unit is rv)
  double firstAfter, secondAfter;  // real seconds after the call; 0: on the next frame
};

class AdLoads : public Ads, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoads, AnswerByTheSettingsAfterTheLatencyAndNeverInsideTheCall) {
  const LoadCase& c = GetParam();
  if (c.key) ads.setSdkKey(builtInAdSdkKey());
  ads.settings().fillRate = c.fillRate;
  ads.settings().latencySeconds = 0.8;
  const double asked = now();
  call([&] {
    ads.loadInterstitial(c.interstitialUnit);
    ads.loadRewarded(rv);
  });
  EXPECT_TRUE(events.empty());
  env.engine.runFor(1);
  // Fatal, because the lines below index arrivals[0] and arrivals[1].
  ASSERT_EQ(events, (std::vector<std::string>{c.first, c.second}));
  // At the first frame at or after the due time; "next frame" is one frame after the call.
  auto due = [](double after) { return after > 0 ? after : 1.0 / 60; };
  EXPECT_NEAR(arrivals[0] - asked, due(c.firstAfter), 1e-6);
  EXPECT_NEAR(arrivals[1] - asked, due(c.secondAfter), 1e-6);
  auto filled = [](const std::string& e) { return e.find(" loaded ") != std::string::npos; };
  // Finds each format's event by its prefix, so a row may list the two in either order.
  const std::string& isEvent = c.first.starts_with("is") ? c.first : c.second;
  const std::string& rvEvent = c.first.starts_with("rv") ? c.first : c.second;
  EXPECT_EQ(ads.isInterstitialReady(c.interstitialUnit), filled(isEvent));
  EXPECT_EQ(ads.isRewardedReady(rv), filled(rvEvent));
}

// An unfilled load (204) waits out the latency, while a malformed id (400) or a missing key (401)
// is answered on the next frame. In MalformedUnit this splits the pair: the interstitial fails
// after 1/60 s and the rewarded ad fills after 0.8 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdLoads,
    ::testing::Values(
        LoadCase{"Fills", 1.0, true, is, "is loaded " + is, "rv loaded " + rv, 0.8, 0.8},
        LoadCase{"NoFill", 0.0, true, is, "is load_failed " + is + " 204", "rv load_failed " + rv + " 204", 0.8, 0.8},
        LoadCase{"MalformedUnit", 1.0, true, "0123456789ABCDEF", "is load_failed 0123456789ABCDEF 400",
                 "rv loaded " + rv, 0, 0.8},
        LoadCase{"NoKey", 1.0, false, is, "is load_failed " + is + " 401", "rv load_failed " + rv + " 401", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Four calls, two events: the second call falls into a load under way, the third follows a failure
// and fills, and the fourth finds the ad ready. The long waits leave time for a surplus answer to
// show up.
TEST_F(Ads, ALoadUnderWayOrAReadyAdIsNotAskedForAgainButAFailedOneIs) {
  ads.setSdkKey(builtInAdSdkKey());
  ads.settings().fillRate = 0;
  call([&] {
    ads.loadInterstitial(is);
    ads.loadInterstitial(is);
  });
  env.engine.runFor(4);
  EXPECT_EQ(events, (std::vector<std::string>{"is load_failed " + is + " 204"}));
  ads.settings().fillRate = 1;
  call([&] { ads.loadInterstitial(is); });
  env.engine.runFor(2);
  call([&] { ads.loadInterstitial(is); });
  env.engine.runFor(4);
  EXPECT_EQ(events, (std::vector<std::string>{"is load_failed " + is + " 204", "is loaded " + is}));
}

TEST_F(Ads, PartialFillRepeatsForTheSameSeed) {
  // Each run gets its own folder, engine and network, so nothing carries over from the one before.
  // The fixture's handlers are subscribed to the network of env, so the outcome is read from
  // readiness instead.
  auto outcomes = [this](std::uint32_t seed) {
    TempDir d;
    ServicesEnv e(logs.log(), d.path());
    AdNetwork& a = AdNetwork::of(e.engine);
    a.setSdkKey(builtInAdSdkKey());
    a.settings().fillRate = 0.5;
    a.settings().seed = seed;
    std::string out;
    for (int i = 0; i < 24; ++i) {
      char unit[17];
      // Sixteen zero-padded hex digits and the terminator fill the 17 bytes: i = 10 gives
      // 000000000000000a. With a new id each round, no round meets an ad left ready by an earlier
      // one.
      std::snprintf(unit, sizeof unit, "%016x", static_cast<unsigned>(i));
      a.loadRewarded(unit);
      e.engine.runFor(1.6);
      out += a.isRewardedReady(unit) ? 'F' : '-';
    }
    return out;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(first, outcomes(7));
  // Both letters must occur, or a network that ignored the 0.5 rate and filled every load would
  // pass the comparison above.
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

struct ShowFailCase {
  const char* name;
  // The load flag fills both formats first; rewardedOnScreen then shows the rewarded ad before the
  // interstitial is tried, so it needs load as well.
  bool load, displayFailure, rewardedOnScreen;
  AdError expected;
};

class AdShowFailures : public Ads, public ::testing::WithParamInterface<ShowFailCase> {};

TEST_P(AdShowFailures, AnswerDisplayFailedAndShowNothing) {
  const ShowFailCase& c = GetParam();
  ads.setSdkKey(builtInAdSdkKey());
  if (c.load) loadBoth();
  if (c.rewardedOnScreen) {
    ads.showRewarded(rv);
    frame();
    events.clear();
  }
  // Set after the rewarded ad is up, so that it bears on the interstitial alone.
  ads.settings().displayFailure = c.displayFailure;
  call([&] { ads.showInterstitial(is); });
  EXPECT_TRUE(events.empty());
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"is display_failed " + is + " " +
                                              std::to_string(static_cast<int>(c.expected))}));
  // In AnotherOnScreen the overlay is up with the rewarded video, so only an interstitial on it is
  // ruled out.
  EXPECT_EQ(ads.overlay().shown() && ads.overlay().format() == AdFormat::Interstitial, false);
  // A failed display uses a loaded ad up; one refused for another on screen keeps it.
  EXPECT_EQ(ads.isInterstitialReady(is), c.rewardedOnScreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdShowFailures,
                         ::testing::Values(ShowFailCase{"NothingLoaded", false, false, false, AdError::NotReady},
                                           ShowFailCase{"DisplayFailure", true, true, false, AdError::DisplayFailed},
                                           ShowFailCase{"AnotherOnScreen", true, false, true, AdError::AlreadyShowing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ads, ARewardedVideoWatchedToItsEndPaysThenCloses) {
  ads.setSdkKey(builtInAdSdkKey());
  ads.settings().rewardLabel = "star";
  ads.settings().rewardAmount = 2;
  loadBoth();
  const double shownAt = now();
  call([&] { ads.showRewarded(rv); });
  EXPECT_TRUE(ads.overlay().shown());
  // Showing uses the ad up at once, before the displayed event arrives on the next frame.
  EXPECT_FALSE(ads.isRewardedReady(rv));
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"rv displayed " + rv}));
  // One frame and 4.9 s make about 4.917 s, just short of the 5 s at which the video pays.
  env.engine.runFor(4.9);
  EXPECT_EQ(events.size(), 1u);
  const double paidAt = runUntilEvent();
  EXPECT_NEAR(paidAt - shownAt, 5.0, 1.0 / 60 + 1e-9);
  // The reward and the hidden event come in the same frame, since runUntilEvent stops after the
  // first frame that brings anything; the reward has to be first.
  EXPECT_EQ(events, (std::vector<std::string>{"rv displayed " + rv, "rv reward " + rv + " star 2", "rv hidden " + rv}));
  EXPECT_FALSE(ads.overlay().shown());
}

class EarlyClose : public Ads, public ::testing::WithParamInterface<double> {};

TEST_P(EarlyClose, ARewardedVideoClosedBeforeItsEndPaysNothing) {
  ads.setSdkKey(builtInAdSdkKey());
  loadBoth();
  ads.showRewarded(rv);
  env.engine.runFor(GetParam());
  tapClose();
  EXPECT_FALSE(ads.overlay().shown());
  // Runs past the 5 s mark, so a reward still pending for the video's end would show up here.
  env.engine.runFor(6);
  EXPECT_EQ(events, (std::vector<std::string>{"rv displayed " + rv, "rv hidden " + rv}));
}

// From the very start to just before the payout at 5 s. Unlike an interstitial's, the rewarded
// video's close button is expected from the beginning.
INSTANTIATE_TEST_SUITE_P(Times, EarlyClose, ::testing::Values(0.0, 2.0, 4.9),
                         [](const auto& info) { return "After" + dw::test::numberName(info.param) + "s"; });

TEST_F(Ads, AnInterstitialClosesOnlyFromItsButtonAfterThreeSecondsAndReloadsFromItsHandler) {
  ads.setSdkKey(builtInAdSdkKey());
  // Opened before the loads, so the trace check at the end also shows that loading writes no line
  // of kind "ad".
  Trace::of(env.engine).open(dir.path() / "trace.jsonl");
  loadBoth();
  // The handler runs within a frame step, so a load answered on the spot would raise its event
  // with insideCall set and fail in record().
  subs.push_back(ads.interstitialEvents.hidden.add([this](const std::string& unit) {
    call([&] { ads.loadInterstitial(unit); });  // as the game reloads from inside the handler
  }));
  ads.showInterstitial(is);
  env.engine.runFor(1);
  EXPECT_FALSE(ads.overlay().closeButton());
  // Where the button will be, before it is there: a press on the ad, which opens the advertiser.
  tap(env.engine, {540 - 0.03f * 540 - 0.055f * 540, 0.03f * 540 + 0.055f * 540});
  frame();
  EXPECT_TRUE(ads.overlay().shown());
  // Takes the total past 3 s: 1 s, at least one frame, then 2 s.
  env.engine.runFor(2);
  tapClose();
  EXPECT_FALSE(ads.overlay().shown());
  runUntilEvent();  // the reload
  EXPECT_EQ(events, (std::vector<std::string>{"is displayed " + is, "is clicked " + is, "is hidden " + is,
                                              "is loaded " + is}));

  std::vector<std::string> traced;
  for (const std::string& line : readLines(dir.path() / "trace.jsonl")) {
    const auto j = nlohmann::json::parse(line);
    if (j["kind"] == "ad") traced.push_back(j["format"].get<std::string>() + " " + j["what"].get<std::string>());
  }
  EXPECT_EQ(traced, (std::vector<std::string>{"interstitial shown", "interstitial clicked", "interstitial closed"}));
}

TEST_F(Ads, TheAutoCloseSettingEndsAnInterstitialWithoutAPress) {
  ads.setSdkKey(builtInAdSdkKey());
  ads.settings().interstitialAutoCloseSeconds = 4;
  loadBoth();
  const double shownAt = now();
  ads.showInterstitial(is);
  // The first wait ends at the displayed event, the second at the hidden one, whose time is
  // measured.
  runUntilEvent();
  const double at = runUntilEvent();
  EXPECT_NEAR(at - shownAt, 4.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(events.back(), "is hidden " + is);
}

// Takes a wrong key and then the built-in one through initialisation, a load and a whole video,
// and searches the trace and the log lines together for either.
TEST_F(Ads, TheSdkKeyIsNeitherLoggedNorTraced) {
  Trace::of(env.engine).open(dir.path() / "trace.jsonl");
  const std::string wrong = "secret-material-of-the-wrong-length";
  ads.setSdkKey(wrong);
  ads.initialise();
  ads.setSdkKey(builtInAdSdkKey());
  ads.initialise();
  loadBoth();
  ads.showRewarded(rv);
  env.engine.runFor(6);
  std::ifstream in(dir.path() / "trace.jsonl");
  std::stringstream all;
  all << in.rdbuf();
  for (const auto& l : logs.lines()) all << l << '\n';
  // Without this, a log that captured nothing would pass the searches below.
  EXPECT_FALSE(logs.lines().empty());
  EXPECT_EQ(all.str().find(builtInAdSdkKey()), std::string::npos);
  EXPECT_EQ(all.str().find(wrong), std::string::npos);
  // A shortened form that shows the first 12 characters is ruled out too.
  EXPECT_EQ(all.str().find(std::string(builtInAdSdkKey().substr(0, 12))), std::string::npos);
}

}  // namespace
}  // namespace dw::platform::test
