// The advertisement manager over the ad stand-in: load retries, the view ordinals kept across runs, what a
// closed interstitial and a paid-out rewarded video do to the game, the pacing of interstitials and the ad
// test panel. Time
// runs only when the test runs frames, in exact half-second steps so the pacing edges are exact.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/ads_manager.h"
#include "game/flow/saved_keys.h"
#include "game/services/ad_water.h"
#include "platform/ads/ad_network.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace {

using flow_test::addScreens;
using flow_test::FlowGame;
using services_test::FreshInstallTest;
using services_test::LogCapture;
using services_test::TempDir;

constexpr double step = 0.5;

/// Records, at each stage restart, whether the restart was marked as caused by an interstitial.
class RestartProbe : public dw::Component {
 public:
  std::vector<bool> marks;
  void OnReset() { marks.push_back(StageManager::instance(engine())->isIsStage); }

 protected:
  void onEnabled() override { StageManager::instance(engine())->Reset.add(this, &RestartProbe::OnReset); }
  void onDisabled() override { StageManager::instance(engine())->Reset.remove(this, &RestartProbe::OnReset); }
};

/// A game with the interface's screens, an ad network that answers in half a second, and the pacing.
struct AdsGame {
  AdsGame(const std::filesystem::path& dir, dw::PrefsDatabase& prefs)
      : game(prefs.log(), dir, &prefs, 4), net(dw::platform::AdNetwork::of(game.engine())), dir(dir) {
    UIManager& ui = *game.ui;
    dw::Object& screens = game.engine().scene().createObject("Screens");
    addScreens(ui, screens);
    for (dw::Ref<dw::Object>* field : {&ui.skipRvBtn, &ui.tapText, &ui.tutoBtn}) {
      dw::Object& o = screens.createChild("button");
      o.setActive(false);
      *field = o.ref();
    }
    net.settings().latencySeconds = step;
    net.settings().initialiseSeconds = step;
    net.settings().interstitialAutoCloseSeconds = 1.0;
    net.settings().rewardedSeconds = 1.0;
    dw::Object& pacingObject = game.engine().scene().createObject("Pacing");
    pacing = &pacingObject.addComponent<TimeInterstitialShower>();
    probe = &pacingObject.addComponent<RestartProbe>();
    game.firstFrame();
    run(2);  // the SDK reports that it started
  }

  void run(int steps) {
    for (int i = 0; i < steps; ++i) game.engine().frame(step);
  }
  double now() { return game.engine().clock().realTime(); }
  /// Runs until `done` holds, at most `limit` steps; returns whether it did.
  template <class F>
  bool runUntil(F done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) run(1);
    return done();
  }
  int eventCount(const std::string& part) {
    const auto lines = services_test::readLines(dir / "events.jsonl");
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  bool interstitialReady() { return net.isInterstitialReady(game.ads->interstitialAdUnitId); }

  FlowGame game;
  dw::platform::AdNetwork& net;
  std::filesystem::path dir;
  TimeInterstitialShower* pacing = nullptr;
  RestartProbe* probe = nullptr;
};

class AdsRetry : public FreshInstallTest {};

TEST_F(AdsRetry, DelayDoublesWithoutACeilingAndStaysFiniteHoweverManyLoadsFail) {
  struct Case {
    int failures;
    double seconds;
  };
  for (const Case c : {Case{1, 2}, {2, 4}, {3, 8}, {4, 16}, {6, 64}, {7, 128}, {10, 1024}, {60, std::ldexp(1.0, 60)}}) {
    SCOPED_TRACE(c.failures);
    EXPECT_EQ(AdsManager::retryDelaySeconds(c.failures), c.seconds);
  }
  // Never shorter than the one before, and never infinite: a wait of infinity would be a fault of its own.
  double before = 0;
  for (int failures : {1000, 1023, 1024, 2000, 100000, INT_MAX}) {
    SCOPED_TRACE(failures);
    const double d = AdsManager::retryDelaySeconds(failures);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_GE(d, std::ldexp(1.0, 1000));
    EXPECT_GE(d, before);
    before = d;
  }
}

TEST_F(AdsRetry, TheSeventhFailureWaits128SecondsAndTheTwoThousandthNeverFiresEarly) {
  struct Case {
    int failuresBefore;
    double quietFor;  // real seconds after the failure without another load
    bool retriedAfter;  // a retry came within one more step and one answer of the network
  };
  for (const Case c : {Case{6, 127.5, true}, Case{1999, 3.0e5, false}}) {
    SCOPED_TRACE(c.failuresBefore);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    AdsGame g(dir.path(), prefs);
    int failures = 0;
    auto sub = g.net.interstitialEvents.loadFailed.add([&](const std::string&, dw::platform::AdError) { ++failures; });
    g.net.settings().fillRate = 0;
    g.game.ads->retryAttempt_IS = c.failuresBefore;
    g.game.ads->LoadInterstitial();
    ASSERT_TRUE(g.runUntil([&] { return failures == 1; }));
    EXPECT_EQ(g.game.ads->retryAttempt_IS, c.failuresBefore + 1);
    // Long frames: real time is not held to a third of a second as game time is.
    const double failedAt = g.now();
    while (g.now() < failedAt + c.quietFor - 1e-9) g.game.engine().frame(std::min(step * 20, failedAt + c.quietFor - g.now()));
    EXPECT_EQ(failures, 1) << "no retry before its time";
    g.run(4);
    EXPECT_EQ(failures, c.retriedAfter ? 2 : 1);
  }
}

TEST_F(AdsRetry, FailedInterstitialLoadsRetryAfterTwoFourEightSecondsAndAfterASuccessTwoAgain) {
  AdsGame g(dir.path(), prefs);
  ASSERT_TRUE(g.net.isInitialised());
  std::vector<double> failures;
  auto sub = g.net.interstitialEvents.loadFailed.add([&](const std::string&, dw::platform::AdError) { failures.push_back(g.now()); });
  g.net.settings().fillRate = 0;
  g.game.ads->LoadInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return failures.size() == 3; }));
  EXPECT_EQ(g.game.ads->retryAttempt_IS, 3);
  g.net.settings().fillRate = 1;  // the retry 8 s after the third failure fills
  ASSERT_TRUE(g.runUntil([&] { return g.interstitialReady(); }, 40));
  const double loadedAt = g.now();
  EXPECT_EQ(g.game.ads->retryAttempt_IS, 0);
  EXPECT_EQ(failures.size(), 3u);

  // A failed display reloads at once; that load fails and the next one waits 2 s, not 16.
  g.net.settings().fillRate = 0;
  g.net.settings().displayFailure = true;
  g.game.ads->ShowInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return failures.size() == 5; }));
  // Each wait is the retry delay plus one answer of the network, to within the frame that ran it.
  EXPECT_NEAR(failures[1] - failures[0], 2 + step, step);
  EXPECT_NEAR(failures[2] - failures[1], 4 + step, step);
  EXPECT_NEAR(loadedAt - failures[2], 8 + step, step);
  EXPECT_NEAR(failures[4] - failures[3], 2 + step, step);
  EXPECT_EQ(g.game.ads->retryAttempt_IS, 2);
}

/// Closes one interstitial and takes one reward (granting nothing), the `nth` of each.
void watchOneOfEach(AdsGame& g, int nth) {
  g.game.ui->rewardCheckPoint = 2;  // no reward: only the counting matters here
  g.game.ads->LoadInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return g.interstitialReady(); }));
  g.game.ads->ShowInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return g.eventCount("Ads_IS") == nth; }));
  g.game.ads->LoadRewardedAd();
  ASSERT_TRUE(g.runUntil([&] { return g.net.isRewardedReady(g.game.ads->rewardedAdUnitId); }));
  g.game.ads->ShowRewardedVideo();
  ASSERT_TRUE(g.runUntil([&] { return g.eventCount("Ads_RV") == nth; }));
}

class AdsOrdinals : public FreshInstallTest {};

TEST_F(AdsOrdinals, ClosedInterstitialsAndPaidRewardsAreNumberedFromOneAcrossRuns) {
  TempDir dir;
  LogCapture logs;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    AdsGame g(dir.path(), prefs);
    watchOneOfEach(g, run);
    EXPECT_EQ(g.eventCount("\"IS_totalCount\":" + std::to_string(run) + "}"), 1);
    EXPECT_EQ(g.eventCount("\"RV_totalCount\":" + std::to_string(run) + "}"), 1);
    EXPECT_EQ(prefs.scrambled().getInt(saved_keys::AdsIsCount, 0), run + 1);
    EXPECT_EQ(prefs.scrambled().getInt(saved_keys::AdsRvCount, 0), run + 1);
    g.game.engine().quit();
  }
}

TEST_F(AdsOrdinals, TheCountsWaitForTheNextClearOrQuitToBeSaved) {
  AdsGame g(dir.path(), prefs);
  watchOneOfEach(g, 1);
  {
    dw::PrefsDatabase other(dir.path(), logs.log());  // what a kill at this moment would leave
    EXPECT_EQ(other.scrambled().getInt(saved_keys::AdsIsCount, 0), 0);
    EXPECT_EQ(other.scrambled().getInt(saved_keys::AdsRvCount, 0), 0);
  }
  g.game.game->OnClearStage();
  dw::PrefsDatabase afterwards(dir.path(), logs.log());
  EXPECT_EQ(afterwards.scrambled().getInt(saved_keys::AdsIsCount, 0), 2);
  EXPECT_EQ(afterwards.scrambled().getInt(saved_keys::AdsRvCount, 0), 2);
}

class AdsInterstitial : public FreshInstallTest {};

TEST_F(AdsInterstitial, ClosingItReleasesTheWaterAndRestartsTheStageMarkedAsAnAdRestart) {
  AdsGame g(dir.path(), prefs);
  int released = 0;
  const auto release = AdWater::of(g.game.engine()).release.add([&] { ++released; });
  dw::Object& panel = g.game.engine().scene().createObject("Loading");
  panel.setActive(false);
  g.game.ads->pannelLoading = panel.ref();

  g.game.ads->LoadInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return g.interstitialReady(); }));
  g.game.ads->ShowInterstitial();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(released, 0);
  EXPECT_TRUE(g.probe->marks.empty());
  ASSERT_TRUE(g.runUntil([&] { return !g.probe->marks.empty(); }));
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(g.probe->marks, std::vector<bool>{true}) << "one restart, marked while it ran";
  EXPECT_FALSE(g.game.stageManager->isIsStage) << "the mark is cleared afterwards";
  EXPECT_EQ(g.game.activeStage(), 0);
  EXPECT_EQ(g.eventCount("Ads_IS"), 1);
}

TEST_F(AdsInterstitial, AFailedDisplayReleasesTheWaterButDoesNotRestartOrCount) {
  AdsGame g(dir.path(), prefs);
  int released = 0;
  const auto release = AdWater::of(g.game.engine()).release.add([&] { ++released; });
  g.game.ads->LoadInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return g.interstitialReady(); }));
  g.net.settings().displayFailure = true;
  g.game.ads->ShowInterstitial();
  ASSERT_TRUE(g.runUntil([&] { return released == 1; }));
  g.run(4);
  EXPECT_TRUE(g.probe->marks.empty());
  EXPECT_EQ(g.eventCount("Ads_IS"), 0);
  EXPECT_TRUE(g.interstitialReady()) << "loaded again at once";
}

class AdsRewarded : public FreshInstallTest {};

TEST_F(AdsRewarded, APaidOutVideoGrantsTheRewardTheCheckPointSelects) {
  struct Case {
    int checkPoint;
    bool star;  // the clear screen shows its reward elements
    bool skip;  // the stage counts as cleared at once
  };
  for (const Case c : {Case{0, true, false}, {1, false, true}, {2, false, false}}) {
    SCOPED_TRACE(c.checkPoint);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    AdsGame g(dir.path(), prefs);
    const int levelBefore = g.game.stageManager->facebookStageLevel;
    g.game.ui->rewardCheckPoint = c.checkPoint;
    g.game.ads->LoadRewardedAd();
    ASSERT_TRUE(g.runUntil([&] { return g.net.isRewardedReady(g.game.ads->rewardedAdUnitId); }));
    g.game.ads->ShowRewardedVideo();
    ASSERT_TRUE(g.runUntil([&] { return g.eventCount("Ads_RV") == 1; }));
    EXPECT_EQ(g.game.ui->clearUI[8]->activeSelf(), c.star || c.skip);
    EXPECT_EQ(g.game.stageManager->facebookStageLevel - levelBefore, c.skip ? 1 : 0);
  }
}

TEST_F(AdsRewarded, NoVideoReadyLeavesTheClearPointActive) {
  AdsGame g(dir.path(), prefs);
  dw::Object& clearPoint = *g.game.stages.child(0)->child(0);
  g.game.ads->ShowRewardedVideo(clearPoint);
  EXPECT_TRUE(clearPoint.activeSelf());
  g.game.ads->LoadRewardedAd();
  ASSERT_TRUE(g.runUntil([&] { return g.net.isRewardedReady(g.game.ads->rewardedAdUnitId); }));
  g.game.ads->ShowRewardedVideo(clearPoint);
  EXPECT_FALSE(clearPoint.activeSelf());
}

class AdTestPanel : public FreshInstallTest {};

TEST_F(AdTestPanel, ShownItLoadsBothFormatsAndShowsTheBannerAndItsButtonsTakeTheGamesPaths) {
  AdsGame g(dir.path(), prefs);
  g.game.ui->rewardCheckPoint = 2;  // no reward: only the path matters here
  int freezes = 0;
  const auto stop = AdWater::of(g.game.engine()).stop.add([&](CameraStageSet&) { ++freezes; });
  dw::Object& panel = g.game.engine().scene().createObject("Ad test panel");
  panel.setActive(false);
  AdTestScript& buttons = panel.addComponent<AdTestScript>();
  panel.setActive(true);
  ASSERT_TRUE(g.runUntil([&] {
    return g.interstitialReady() && g.net.isRewardedReady(g.game.ads->rewardedAdUnitId) &&
           g.net.bannerShowing(g.game.ads->bannerAdUnitId);
  }));

  // The interstitial button asks the pacing, as a stage start does: nothing within the interval.
  buttons.OnClickIS();
  EXPECT_TRUE(g.interstitialReady());
  g.game.engine().frame(31.0);
  buttons.OnClickIS();
  EXPECT_FALSE(g.interstitialReady()) << "shown";
  ASSERT_TRUE(g.runUntil([&] { return g.eventCount("Ads_IS") == 1; }));
  EXPECT_EQ(g.probe->marks, std::vector<bool>{true}) << "closing it restarts the stage";
  EXPECT_EQ(freezes, 0) << "no camera set: nothing freezes the water";

  buttons.OnClickRV();
  ASSERT_TRUE(g.runUntil([&] { return g.eventCount("Ads_RV") == 1; }));
}

class AdsPacing : public FreshInstallTest {};

TEST_F(AdsPacing, AnInterstitialPassesOnlyMoreThanTheIntervalAfterTheLastReset) {
  struct Case {
    double after;
    bool shown;
  };
  for (const Case c : {Case{30.0, false}, {30.1, true}}) {
    SCOPED_TRACE(c.after);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    AdsGame g(dir.path(), prefs);
    ASSERT_EQ(g.pacing->interval, 30.0f);
    g.game.ads->LoadInterstitial();
    ASSERT_TRUE(g.runUntil([&] { return g.interstitialReady(); }));
    g.pacing->ResetTime();
    g.game.engine().frame(c.after);
    g.pacing->CheckTimeAndShowInterstitial();
    EXPECT_EQ(!g.interstitialReady(), c.shown);
    EXPECT_EQ(logs.count("====Interval  "), c.shown ? 1 : 0);
  }
}

TEST_F(AdsPacing, ACheckWithNoInterstitialLoadedLogsButKeepsTheClockSoTheNextCheckPasses) {
  AdsGame g(dir.path(), prefs);
  g.pacing->ResetTime();
  g.game.engine().frame(31.0);
  g.pacing->CheckTimeAndShowInterstitial();
  EXPECT_EQ(logs.count("====Interval  31"), 1);
  g.game.engine().frame(step);
  g.pacing->CheckTimeAndShowInterstitial();
  EXPECT_EQ(logs.count("====Interval  31.5"), 1);
}

TEST_F(AdsPacing, APaidOutRewardedVideoRestartsTheClock) {
  AdsGame g(dir.path(), prefs);
  g.game.ui->rewardCheckPoint = 2;
  g.game.engine().frame(40.0);
  g.game.ads->LoadRewardedAd();
  ASSERT_TRUE(g.runUntil([&] { return g.net.isRewardedReady(g.game.ads->rewardedAdUnitId); }));
  g.game.ads->ShowRewardedVideo();
  ASSERT_TRUE(g.runUntil([&] { return g.eventCount("Ads_RV") == 1; }));
  EXPECT_NEAR(g.pacing->lastShown, g.now(), 2.0);
  g.pacing->CheckTimeAndShowInterstitial();
  EXPECT_EQ(logs.count("====Interval  "), 0);
}

}  // namespace
