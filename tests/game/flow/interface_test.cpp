// The in-game interface: the clear screen's praise text and the elements it shows for the people saved,
// the fail screen and its skip offer, the two rewards and the advance that follows them, the tutorial's
// tap text and close button, and the sound and vibration settings kept across runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/flow/saved_keys.h"
#include "platform/haptics/haptics.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace flow_test {
namespace {

using Indices = std::vector<int>;

// Half-open: `to` itself is left out, so range(0, 13) is 0 to 12, and range(0, 0) is empty.
Indices range(int from, int to) {
  Indices out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

// Takes its list by value, so the caller's copy stays whole. Order is kept, which matters because
// the tests compare the result as a vector with the ascending list from shown(). An index that is
// not in the list is ignored.
Indices without(Indices all, std::initializer_list<int> gone) {
  std::erase_if(all, [&](int i) { return std::find(gone.begin(), gone.end(), i) != gone.end(); });
  return all;
}

/// A game whose interface has its two screens of 13 elements each, all hidden as the scene leaves them,
/// the skip button and the tutorial's tap text and close button.
struct InterfaceGame {
  // `game` is declared before `screens`, so it is built first and its scene can create the object
  // that `screens` refers to. Stored progress has to be in `prefs` before this runs, because the
  // constructor also plays the first frame.
  explicit InterfaceGame(const std::filesystem::path& dir, dw::PrefsDatabase& prefs, int stageCount = 6)
      : game(prefs.log(), dir, &prefs, stageCount), screens(game.engine().scene().createObject("Screens")) {
    UIManager& ui = *game.ui;
    addScreens(ui, screens);
    // The praise text hangs under the second clear element, so addScreens must have filled clearUI
    // before this line indexes it.
    praise = &ui.clearUI[1]->createChild("praise").addComponent<dw::ui::Text>();
    // Pairs the address of a UIManager reference with the name of the object to put there. The
    // objects start inactive, so a test that later finds one active knows the game switched it on.
    for (auto [field, name] : {std::pair{&ui.skipRvBtn, "skip"}, {&ui.tapText, "tap"}, {&ui.tutoBtn, "close"}}) {
      dw::Object& o = screens.createChild(name);
      o.setActive(false);
      *field = o.ref();
    }
    // The interface is given the stage manager's own tutorial objects, not copies. What
    // OnNewObjTutorial shows through the stage manager is therefore what OffNewObjTutorial hides
    // through the interface.
    ui.tutoObjTween = game.tutorial->ref<TutoObjTween>();
    ui.NewObjBG = game.stageManager->NewObjBG;
    ui.tutoBG = game.stageManager->tutoBG;
    ui.tutoImage = game.stageManager->tutoImage;
    // Comes last, so the first frame already runs with the references above filled in.
    game.firstFrame();
  }

  // Reads an element's own active flag, not that of its parents, and returns the indices in
  // ascending order.
  static Indices shown(const std::vector<dw::Ref<dw::Object>>& list) {
    Indices out;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  Indices clearShown() const { return shown(game.ui->clearUI); }
  Indices failShown() const { return shown(game.ui->failUI); }
  // A running total since the engine started, so tests compare it with an earlier reading and not
  // with zero.
  int mediumHaptics() { return dw::platform::Haptics::of(game.engine()).played(dw::platform::HapticImpact::Medium); }

  FlowGame game;
  dw::Object& screens;
  dw::ui::Text* praise = nullptr;
};

/// Counts the raises of an event.
struct Counter {
  int n = 0;
  void On() { ++n; }
};

// The text repeats with period 15, and the three lists together hold each remainder from 0 to 14
// once. Multiples of 3 or 5 give "Wonderful!"; of the rest, remainder 1 by 3 gives "Excellent!"
// and remainder 2 gives "Fantastic!". For example, 23 leaves 8 by 15 and 2 by 3, so it is
// "Fantastic!".
TEST(Praise, FollowsTheNextStagesRunningNumber) {
  UIManager ui;
  struct Case {
    std::vector<int> residues;
    const char* text;
  };
  for (const Case& c : {Case{{0, 3, 5, 6, 9, 10, 12}, "Wonderful!"}, Case{{1, 4, 7, 13}, "Excellent!"},
                        Case{{2, 8, 11, 14}, "Fantastic!"}}) {
    for (int r : c.residues)
      for (int n : {r, r + 15, r + 150}) {
        // Remainder 0 is tested through 15 and 150 only; 0 itself is skipped.
        if (n == 0) continue;
        EXPECT_EQ(ui.praiseText(n), c.text) << "n = " << n;
      }
  }
}

TEST(Praise, TheClearScreenCarriesTheTextOfTheStageAfterTheOneCleared) {
  struct Case {
    int cleared;  // running number of the stage cleared
    const char* text;
  };
  // The text belongs to the cleared number plus one: clearing 1 looks up 2, "Fantastic!", and
  // clearing 4 looks up 5, "Wonderful!".
  for (const Case& c : {Case{1, "Fantastic!"}, Case{2, "Wonderful!"}, Case{3, "Excellent!"}, Case{4, "Wonderful!"}}) {
    SCOPED_TRACE(c.cleared);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    // The stage index counts from 0 and the running number from 1, hence the difference of one.
    store(prefs, c.cleared - 1, c.cleared);
    InterfaceGame g(dir.path(), prefs);
    g.game.game->OnClearStage();
    EXPECT_EQ(g.praise->text, c.text);
  }
}

TEST(Screens, ClearShowsOneElementFewerPerPersonLostAndRestartShowsNone) {
  struct Case {
    int lost;
    Indices shown;
  };
  // The first 13 - lost elements are shown, so 3 lost leaves 0 to 9. With 15 lost the count falls
  // to -2, which must show nothing, just as 0 does.
  for (const Case& c : {Case{0, range(0, 13)}, Case{1, range(0, 12)}, Case{3, range(0, 10)}, Case{13, {}},
                        Case{15, {}}}) {
    SCOPED_TRACE(c.lost);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    InterfaceGame g(dir.path(), prefs);
    EXPECT_EQ(g.game.ui->startCnt, 13);
    // Lowering the counter directly stands for losing people, so no boat has to be simulated.
    g.game.ui->startCnt -= c.lost;
    g.game.game->OnClearStage();
    EXPECT_EQ(g.clearShown(), c.shown);
    EXPECT_EQ(g.failShown(), Indices{});

    g.game.stageManager->OnNextBtn();  // raises Reset
    EXPECT_EQ(g.clearShown(), Indices{});
    EXPECT_EQ(g.game.ui->startCnt, 13) << "every stage starts with everyone aboard";
  }
}

TEST(Screens, FailShowsItsSkipOfferOnlyFromTheFirstAdvanceAfterAClear) {
  for (const int checkPoint : {0, 1, 2}) {
    SCOPED_TRACE(checkPoint);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    InterfaceGame g(dir.path(), prefs);
    // Written after the first frame, so the fail screen has to take the value when it opens, not
    // one remembered from the start.
    prefs.scrambled().setInt(saved_keys::AdsCheckPoint, checkPoint);
    // Three people fewer must make no difference here: unlike the clear screen, the fail screen
    // still shows its elements up to 12.
    g.game.ui->startCnt = 10;
    g.game.stageManager->FailStage.raise();
    // Element 4 is the skip offer. It appears with a stored value of 2 and is absent with 0 or 1.
    EXPECT_EQ(g.failShown(), checkPoint == 2 ? range(0, 13) : without(range(0, 13), {4}));
    EXPECT_EQ(g.clearShown(), Indices{});

    g.game.stageManager->OnResetBtn();
    EXPECT_EQ(g.failShown(), Indices{});
    EXPECT_EQ(g.game.ui->startCnt, 13);
    EXPECT_EQ(g.game.activeStage(), 0);
  }
}

class Rewards : public FreshInstallTest {};

TEST_F(Rewards, StarRewardCompletesTheScreenAndAdvancesSixSecondsLater) {
  InterfaceGame g(dir.path(), prefs);
  UIManager& ui = *g.game.ui;
  // Set to 1 beforehand so that the 0 expected after StarRV proves the call wrote it.
  ui.rewardCheckPoint = 1;
  ui.startCnt = 10;  // three people lost
  g.game.game->OnClearStage();
  ASSERT_EQ(g.clearShown(), range(0, 10));

  ui.StarRV();
  EXPECT_EQ(ui.rewardCheckPoint, 0);
  EXPECT_EQ(g.game.ads->rewardedShows(), 1);
  EXPECT_EQ(g.game.ads->lastClearPoint(), nullptr) << "the star offer hides no clear point";

  // The offer and its reward are separate calls, and the test makes the second one itself. From 0
  // to 9 shown, the reward switches on 11 and 12, switches off 6 and 7, and leaves 10 off.
  ui.RewardStarRV();
  EXPECT_EQ(g.clearShown(), without(range(0, 13), {6, 7, 10}));
  EXPECT_EQ(g.game.activeStage(), 0);
  // The two runs bracket the six-second wait: 5.8 s is just short of it and 6.2 s just past it.
  g.game.engine().runFor(5.8);
  EXPECT_EQ(g.game.activeStage(), 0) << "still on the clear screen";
  g.game.engine().runFor(0.4);
  EXPECT_EQ(g.game.activeStage(), 1);
  EXPECT_EQ(g.clearShown(), Indices{});
}

TEST_F(Rewards, SkipRewardOnTheFailScreenClearsTheStageAndAdvancesSixSecondsLater) {
  store(prefs, 2, 3);
  InterfaceGame g(dir.path(), prefs);
  UIManager& ui = *g.game.ui;
  g.game.stageManager->FailStage.raise();
  ASSERT_FALSE(g.failShown().empty());

  ui.SkipRvBtn();
  EXPECT_EQ(ui.rewardCheckPoint, 1);
  EXPECT_EQ(g.game.ads->rewardedShows(), 1);
  EXPECT_EQ(g.game.ads->lastClearPoint(), g.game.stages.child(2)->child(0)) << "the current stage's clear point";

  ui.RewardSkipRV();
  EXPECT_EQ(g.failShown(), Indices{});
  EXPECT_EQ(g.clearShown(), without(range(0, 13), {6, 7}));
  EXPECT_FALSE(ui.isSkip);
  // Progress is stored as soon as the reward is given, while stage index 2 stays on screen for the
  // rest of the wait. The praise already follows number 4.
  EXPECT_EQ(stored(prefs), (Stored{3, 4})) << "counted as a clear";
  EXPECT_EQ(g.praise->text, "Excellent!");

  g.game.engine().runFor(5.8);
  EXPECT_EQ(g.game.activeStage(), 2);
  g.game.engine().runFor(0.4);
  EXPECT_EQ(g.game.activeStage(), 3);
  EXPECT_EQ(g.clearShown(), Indices{});

  // The next clear screen is whole again.
  g.game.game->OnClearStage();
  // Elements 6 and 7, hidden by the reward, must be back on an ordinary clear.
  EXPECT_EQ(g.clearShown(), range(0, 13));
}

TEST_F(Rewards, SkipOfferDoesNothingOnceTheBoatHasArrived) {
  InterfaceGame g(dir.path(), prefs);
  g.game.stages.child(0)->child(0)->setActive(false);  // the clear point goes away on arrival
  g.game.ui->SkipRvBtn();
  // Only the ad is held back; the reward checkpoint still reads 1 after the call.
  EXPECT_EQ(g.game.ui->rewardCheckPoint, 1);
  EXPECT_EQ(g.game.ads->rewardedShows(), 0);
}

TEST_F(Rewards, AnAdvanceAlreadyMadeDuringTheWaitIsNotRepeated) {
  InterfaceGame g(dir.path(), prefs);
  Counter resets;
  g.game.stageManager->Reset.add(&resets, &Counter::On);
  g.game.game->OnClearStage();
  g.game.ui->RewardStarRV();
  g.game.ui->RewardStarRV();  // a second reward replaces the pending advance
  g.game.engine().runFor(2);
  g.game.stageManager->OnNextBtn();
  // The rewards came at 0 s and the manual advance at 2 s, so this runs to 10 s, well past the
  // six-second wait. An advance left pending would raise Reset a second time and move on to stage
  // 2.
  g.game.engine().runFor(8);
  // `resets` is destroyed before the game, so its handler is taken off while both still exist.
  g.game.stageManager->Reset.remove(&resets, &Counter::On);
  EXPECT_EQ(resets.n, 1);
  EXPECT_EQ(g.game.activeStage(), 1);
}

TEST(Settings, SoundButtonWritesTheKeyAndTheNextRunReadsIt) {
  TempDir dir;
  LogCapture logs;
  struct Step {
    bool flag;
    int stored;
  };
  // The directory is shared by both steps, so the second starts from what the first saved. The key
  // is the inverse of the flag: false is stored as 1 and true as 0.
  for (const Step& s : {Step{false, 1}, Step{true, 0}}) {
    SCOPED_TRACE(s.stored);
    {
      dw::PrefsDatabase prefs(dir.path(), logs.log());
      InterfaceGame g(dir.path(), prefs);
      EXPECT_EQ(g.game.ui->isFlag, !s.flag) << "as the last run left it";
      g.game.ui->OnOffAudioBtn();
      EXPECT_EQ(g.game.ui->isFlag, s.flag);
      EXPECT_EQ(prefs.scrambled().getInt(saved_keys::AudioListen, -1), s.stored);
      // Saved before this run's scope closes, because the next run opens its own database on the
      // same directory.
      prefs.plain().save();
    }
    dw::PrefsDatabase next(dir.path(), logs.log());
    InterfaceGame g(dir.path(), next);
    EXPECT_EQ(g.game.ui->isFlag, s.flag);
  }
}

TEST(Settings, VibrationButtonFlipsKeyAndFlagAndTwiceRestoresThem) {
  // 0 means vibration on and 1 means off, so a press turns the value into 1 - first. Both starting
  // values are tried because the tap feedback at the end differs between them.
  for (const int first : {0, 1}) {
    SCOPED_TRACE(first);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    prefs.scrambled().setInt(saved_keys::Vibrat, first);
    InterfaceGame g(dir.path(), prefs);
    UIManager& ui = *g.game.ui;
    ASSERT_EQ(ui.VibratOnOff, first);
    const int hapticsBefore = g.mediumHaptics();
    ui.OnVibratBtn();
    EXPECT_EQ(ui.VibratOnOff, 1 - first);
    EXPECT_EQ(prefs.scrambled().getInt(saved_keys::Vibrat, -1), 1 - first);
    ui.OnVibratBtn();
    EXPECT_EQ(ui.VibratOnOff, first);
    EXPECT_EQ(prefs.scrambled().getInt(saved_keys::Vibrat, -1), first);
    EXPECT_EQ(g.mediumHaptics(), hapticsBefore) << "the button itself plays none";

    // The offers' tap feedback follows the setting.
    ui.StarRV();
    ui.SkipRvBtn();
    // One tap for each of the two offers when vibration is on, none when it is off.
    EXPECT_EQ(g.mediumHaptics(), hapticsBefore + (first == 0 ? 2 : 0));
  }
}

class Tutorial : public FreshInstallTest {};

TEST_F(Tutorial, TapTextAfterThreeSecondsCloseButtonOneLaterAndCloseHidesEverything) {
  InterfaceGame g(dir.path(), prefs);
  UIManager& ui = *g.game.ui;
  g.game.stageManager->OnNewObjTutorial(1);
  // The routine is started directly, so its waits count from here. The checks fall at 2.8 s, 3.2 s
  // and 4.2 s, on either side of the text at 3 s and the button at 4 s.
  ui.startRoutine(&UIManager::OnTapToStart);
  g.game.engine().runFor(2.8);
  EXPECT_FALSE(ui.tapText->activeSelf());
  g.game.engine().runFor(0.4);
  EXPECT_TRUE(ui.tapText->activeSelf());
  EXPECT_FALSE(ui.tutoBtn->activeSelf());
  g.game.engine().runFor(1.0);
  EXPECT_TRUE(ui.tutoBtn->activeSelf());

  ui.OffNewObjTutorial();
  for (dw::Ref<dw::Object>* part : {&ui.NewObjBG, &ui.tutoBG, &ui.tutoImage, &ui.tutoBtn, &ui.tapText})
    EXPECT_FALSE((*part)->activeSelf()) << (*part)->name();
}

class SkipButton : public FreshInstallTest {};

// The clear alone must not show the button; it takes the advance that follows.
TEST_F(SkipButton, ShownAtTheFirstAdvanceAfterAClear) {
  InterfaceGame g(dir.path(), prefs);
  g.game.game->OnClearStage();
  EXPECT_FALSE(g.game.ui->skipRvBtn->activeSelf());
  g.game.stageManager->OnNextBtn();
  EXPECT_TRUE(g.game.ui->skipRvBtn->activeSelf());
}

}  // namespace
}  // namespace flow_test
