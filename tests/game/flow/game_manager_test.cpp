// The game manager: a clear counted and written before ClearStage and saved after its listeners, so a
// process killed on the clear screen comes back on the next stage; the advertisement check points over
// runs with and without a quit; the first start; the reminders; the fire sound's re-arm; the review.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "game/flow/saved_keys.h"
#include "platform/haptics/haptics.h"
#include "platform/notifications/local_notifications.h"
#include "platform/review/review_service.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace flow_test {
namespace {

/// Lines of events.jsonl that are the app event "clear" with this stage number.
int clearEvents(const std::filesystem::path& dir, int stage) {
  // Each comparison adds 0 or 1. Both texts must be on the same line, spelled without a space
  // after the colon.
  int n = 0;
  const std::string name = "\"name\":\"clear\"";
  const std::string param = "\"stage\":" + std::to_string(stage);
  for (const std::string& line : services_test::readLines(dir / "events.jsonl"))
    n += line.find(name) != std::string::npos && line.find(param) != std::string::npos;
  return n;
}

class StageClear : public FreshInstallTest {};

TEST_F(StageClear, WritesBothCountersBeforeClearStageAndSavesAfterItsListeners) {
  // Index 4 carries number 5: the index counts from 0 and the number from 1.
  store(prefs, 4, 5);
  FlowGame game(logs.log(), dir.path(), &prefs, 8);
  game.firstFrame();

  // Takes three readings while ClearStage is being raised: the stores in memory, the manager's
  // index, and the files on disk.
  struct Listener {
    dw::Engine* engine;
    dw::PrefsDatabase* prefs;
    std::filesystem::path dir;
    std::optional<Stored> seen, onDisk;
    int indexSeen = -1;
    void OnClear() {
      seen = stored(*prefs);
      indexSeen = StageManager::instance(*engine)->stageLevel;
      // A second database on the same folder reads only what has been saved, while `prefs` would
      // answer with its unsaved values.
      dw::PrefsDatabase other(dir, prefs->log());  // what a kill at this moment would leave
      onDisk = stored(other);
    }
  } listener{&game.engine(), &prefs, dir.path(), {}, {}};
  game.game->ClearStage.add(&listener, &Listener::OnClear);
  game.game->OnClearStage();
  // The event was given a pointer to a local object, so it is taken off before that object goes.
  game.game->ClearStage.remove(&listener, &Listener::OnClear);

  // One clear moves both counters by one, from 4 and 5 to 5 and 6. Memory has the new pair while
  // the listener runs, and the disk still has the old one.
  EXPECT_EQ(listener.seen, (Stored{5, 6}));
  EXPECT_EQ(listener.indexSeen, 5);
  EXPECT_EQ(listener.onDisk, (Stored{4, 5})) << "saved only after the listeners";
  dw::PrefsDatabase afterwards(dir.path(), logs.log());
  EXPECT_EQ(stored(afterwards), (Stored{5, 6}));
  EXPECT_EQ(dw::platform::Haptics::of(game.engine()).played(dw::platform::HapticImpact::Heavy), 1);
  game.engine().runFor(1);
  // The event carries 5, although the stored number is 6 by now.
  EXPECT_EQ(clearEvents(dir.path(), 5), 1) << "the running number of the stage just cleared";
}

TEST_F(StageClear, AProcessKilledOnTheClearScreenResumesAtTheNextStage) {
  // A folder of its own. The database that fills it is closed before the fork, so parent and child
  // do not share an open one.
  TempDir dir;
  {
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    store(prefs, 6, 7);
  }
  // The game runs in a child process because SIGKILL runs no destructors and no quit, so whatever
  // the next start finds was saved by the clear itself.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child must not fall back into the test runner. If the kill failed, _exit(3) would end it,
  // and the parent's check of the signal below would fail.
  if (child == 0) {
    {
      LogCapture logs;
      dw::PrefsDatabase prefs(dir.path(), logs.log());
      FlowGame game(logs.log(), dir.path(), &prefs, 10);
      game.firstFrame();
      game.game->OnClearStage();
      game.engine().runFrames(2);  // on the clear screen
      ::kill(::getpid(), SIGKILL);
    }
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  LogCapture logs;
  dw::PrefsDatabase prefs(dir.path(), logs.log());
  FlowGame game(logs.log(), dir.path(), &prefs, 10);
  game.firstFrame();
  // Stored as 6 and 7, then cleared once: index 7, number 8. The label shows the number, not the
  // index.
  EXPECT_EQ(game.stageManager->stageLevel, 7);
  EXPECT_EQ(game.stageManager->facebookStageLevel, 8);
  EXPECT_EQ(game.activeStage(), 7);
  EXPECT_EQ(game.label(), "Level 8");
}

TEST(CheckPoint, MovesOncePerRunAndStartsOverOnlyAfterAQuit) {
  // Both passes play the same first run and differ only in whether it ends with quit(). The second
  // run then shows what the check point on disk lets happen again.
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "with a quit" : "without a quit");
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    {
      FlowGame game(logs.log(), dir.path(), &prefs, 10);
      game.firstFrame();
      EXPECT_EQ(game.ads->interstitialFirstLoads(), 1);
      // The first clear moves the check point from 0 to 1 and loads the rewarded advertisement.
      // The first Next moves it to 2 and brings the banner and the skip button.
      game.game->OnClearStage();
      EXPECT_EQ(game.ads->rewardedFirstLoads(), 1);
      EXPECT_EQ(prefs.scrambled().getInt(saved_keys::AdsCheckPoint, 0), 1);
      game.stageManager->OnNextBtn();
      EXPECT_EQ(prefs.scrambled().getInt(saved_keys::AdsCheckPoint, 0), 2);
      EXPECT_EQ(game.ads->bannerFirstLoads(), 1);
      EXPECT_EQ(game.ads->bannerShows(), 1);
      EXPECT_EQ(game.ui->skipButtonShown(), 1);
      game.game->OnClearStage();  // index 2, saved with the check point at 2
      game.stageManager->OnNextBtn();
      // A second clear and Next leave every count at 1, since the check point is already at 2.
      EXPECT_EQ(game.ads->rewardedFirstLoads(), 1);
      EXPECT_EQ(game.ads->bannerShows(), 1);
      EXPECT_EQ(game.ui->skipButtonShown(), 1);
      game.stageManager->OnBackBtn();  // index 1 in memory only
      if (quit) game.engine().quit();
    }
    dw::PrefsDatabase reopened(dir.path(), logs.log());
    // Two clears from an empty store give index 2 and number 3, and Back lowers only the index.
    // The quit saves that as 1 and 3. Without it the disk keeps the 2 and 3 of the last clear.
    EXPECT_EQ(stored(reopened), quit ? (Stored{1, 3}) : (Stored{2, 3}));
    EXPECT_EQ(reopened.scrambled().getInt(saved_keys::AdsCheckPoint, 0), quit ? 0 : 2);

    FlowGame game(logs.log(), dir.path(), &reopened, 10);
    game.firstFrame();
    // The counts belong to the new game and start from nothing. With the check point back at 0
    // each step happens again, and with 2 left on disk none does.
    EXPECT_EQ(game.ads->interstitialFirstLoads(), quit ? 1 : 0);
    game.game->OnClearStage();
    EXPECT_EQ(game.ads->rewardedFirstLoads(), quit ? 1 : 0);
    game.stageManager->OnNextBtn();
    EXPECT_EQ(game.ads->bannerShows(), quit ? 1 : 0);
    EXPECT_EQ(game.ui->skipButtonShown(), quit ? 1 : 0);
  }
}

class FirstStart : public FreshInstallTest {};

TEST_F(FirstStart, EmptyStoresStartOnTheFirstStageAndSendTheFirstRunEventOnce) {
  // The second run uses the same stores and folder, so it starts with the first-run flag already
  // set.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    FlowGame game(logs.log(), dir.path(), &prefs, 3);
    game.engine().clock().setTargetFrameRate(30);
    game.firstFrame();
    EXPECT_EQ(game.stageManager->stageLevel, 0);
    EXPECT_EQ(game.stageManager->facebookStageLevel, 1);
    EXPECT_EQ(game.label(), "Level 1");
    EXPECT_EQ(game.activeStage(), 0);
    EXPECT_TRUE(game.tutorial->started().empty());
    EXPECT_TRUE(game.ui->isFlag);
    EXPECT_EQ(game.ui->VibratOnOff, 0);
    EXPECT_EQ(prefs.scrambled().getInt(saved_keys::StageZero, 0), 1);
    game.engine().runFor(1);
    // The file keeps the lines of both runs, so a count of 1 after the second run shows that it
    // sent none.
    EXPECT_EQ(clearEvents(dir.path(), 0), 1);
    game.engine().quit();
  }
}

TEST_F(FirstStart, TheFrameRateIsSetWhenTheManagerIsCreated) {
  TempDir dir;
  LogCapture logs;
  services_test::GameStart start(logs.log(), dir.path(), nullptr,
                                 std::make_shared<dw::FixedWallClock>(services_test::localTime(2025, 3, 1, 12, 0, 0, 0, 0), 0));
  // A value other than 60, so the 60 below can only come from adding the manager. No frame is run
  // in between.
  start.engine.clock().setTargetFrameRate(30);
  start.services.addComponent<GameManager>();
  EXPECT_EQ(start.engine.clock().targetFrameRate(), 60);
}

TEST(Reminders, AreScheduledOnlyInRunsStartingFromStageIndex4) {
  // Index 3 is the last without a reminder and 4 the first with one. 9 shows that later stages
  // still get a single one.
  for (const auto& [index, pending] : {std::pair{3, 0u}, std::pair{4, 1u}, std::pair{9, 1u}}) {
    SCOPED_TRACE("stage index " + std::to_string(index));
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    store(prefs, index, index + 1);
    FlowGame game(logs.log(), dir.path(), &prefs, 10);
    game.firstFrame();
    EXPECT_EQ(dw::platform::LocalNotifications::of(game.engine()).pending().size(), pending);
  }
}

TEST(FireSound, PlaysAtMostOnceIn2SecondsAndNeverWithSoundOff) {
  TempDir dir;
  LogCapture logs;
  FlowGame game(logs.log(), dir.path(), nullptr, 3);
  game.firstFrame();
  // Starts the 2 s block at time 0. The calls at 1 s neither add a routine nor extend the block,
  // so it is over at 2 s and the next call is taken.
  game.game->OnFireAudio();
  EXPECT_TRUE(game.game->isFire);
  EXPECT_EQ(game.game->routineCount(), 1);
  game.engine().runFor(1);
  game.game->OnFireAudio();  // dropped, not queued
  game.game->OnFireAudio();
  EXPECT_EQ(game.game->routineCount(), 1);
  game.engine().runFor(1);
  EXPECT_FALSE(game.game->isFire);
  game.game->OnFireAudio();
  EXPECT_TRUE(game.game->isFire);
  // Lets the last block run out, so the checks with sound off start with no routine left.
  game.engine().runFor(2);

  game.ui->isFlag = false;
  game.game->OnFireAudio();
  EXPECT_FALSE(game.game->isFire) << "with sound off nothing blocks later calls";
  EXPECT_EQ(game.game->routineCount(), 0);
}

TEST(Review, IsLaunchedAfterASuccessfulRequestOnly) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "request fails" : "request succeeds");
    TempDir dir;
    LogCapture logs;
    FlowGame game(logs.log(), dir.path(), nullptr, 3);
    dw::platform::ReviewService& review = dw::platform::ReviewService::of(game.engine());
    // Both settings are in place before StoreReview is called.
    review.settings().requestFails = fails;
    review.settings().autoCloseSeconds = 1;
    game.firstFrame();
    game.game->StoreReview();
    // The request takes time even when it succeeds, so no dialog is up straight after the call.
    EXPECT_FALSE(review.dialog().shown());
    game.engine().runFor(0.5);
    EXPECT_EQ(review.dialog().shown(), !fails);
    // 2.5 s after the call the dialog has closed itself, 1 s after it opened. The routine has
    // ended whether or not the request failed.
    game.engine().runFor(2);
    EXPECT_FALSE(review.dialog().shown());
    EXPECT_EQ(game.game->routineCount(), 0);
  }
}

}  // namespace
}  // namespace flow_test
